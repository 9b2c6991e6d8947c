/*
 * Reads the monotonic and wall clocks, or a test's substitute when one is installed through a
 * shared atomic pointer that each reading function checks first.
 */
#include "plataforma/relogio.h"

#include <atomic>
#include <ctime>

namespace plataforma {

namespace {
// Not owned: the installed object must outlive its use. The release store and acquire loads make
// fields filled before installation visible to readers.
std::atomic<RelogioFalso*> falso{nullptr};
}

std::uint64_t tiquesMs() {
    if (RelogioFalso* f = falso.load(std::memory_order_acquire)) return f->ms;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::uint64_t(t.tv_sec) * 1000u + std::uint64_t(t.tv_nsec) / 1000000u;
}

double segundosMonotonicos() {
    if (RelogioFalso* f = falso.load(std::memory_order_acquire)) return static_cast<double>(f->ms) / 1000.0;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double instanteParede() {
    if (RelogioFalso* f = falso.load(std::memory_order_acquire)) return f->parede;
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void usarRelogioFalso(RelogioFalso* relogio) { falso.store(relogio, std::memory_order_release); }

void dormirMs(unsigned ms) {
    timespec t{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    // nanosleep writes the time left back into t, so an interrupted sleep resumes instead of
    // starting over.
    while (nanosleep(&t, &t) != 0) {
    }
}

}  // namespace plataforma
