/*
 * Lets a test drive the acquisition loop from outside: Memoria reads what the loop publishes,
 * FonteRoteiro feeds it known samples, and LacoEmThread starts and joins it. Both threads share
 * the memory block and the source, so the source's plain fields are filled in before the thread
 * starts, while its call counters are atomic. Declare memory and source before LacoEmThread, so
 * that the thread is joined while both still exist.
 */
#pragma once
// Apoio dos testes do laço: memória de aquisição no próprio processo, uma fonte
// roteirizada e o laço rodando numa thread.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "aquisicao/fonte.h"
#include "aquisicao/laco.h"
#include "nucleo/protocolo_memoria.h"
#include "plataforma/atomico.h"
#include "plataforma/processo.h"
#include "plataforma/processo_vigiado.h"
#include "plataforma/relogio.h"

namespace laco_teste {

// Bloco zerado com assinatura e versão, como o programa principal o cria.
struct Memoria {
    std::unique_ptr<nucleo::MemoriaAquisicao> bloco = std::make_unique<nucleo::MemoriaAquisicao>();
    nucleo::MemoriaAquisicao& m = *bloco;
    Memoria() { nucleo::iniciarMemoria(m); }

    nucleo::EstadoAquisicao situacao() const { return nucleo::lerSituacao(m); }
    std::int32_t pulso() const { return plataforma::lerAtomico(m.pulso); }
    std::uint64_t total() const { return plataforma::lerAtomico(m.totalAmostras); }
    std::uint32_t eventos() const { return plataforma::lerAtomico(m.numEventos); }
    // Not an atomic read: use it once eventos() has passed i. The mask folds i into the ring,
    // where newer events replace old ones.
    const nucleo::EventoAquisicao& evento(std::uint32_t i) const { return m.eventos[i & nucleo::mascaraEventos]; }
};

// Espera a condição por até `ms` milissegundos.
inline bool ateQue(const std::function<bool()>& condicao, unsigned ms = 5000) {
    // One last check follows the loop, so ms = 0 still tests once. Sleeps can overrun, so the real
    // limit may be longer than ms.
    for (unsigned i = 0; i < ms; ++i) {
        if (condicao()) return true;
        plataforma::dormirMs(1);
    }
    return condicao();
}

// Código da amostra i do canal c nas leituras da fonte roteirizada.
inline std::uint8_t codigoDe(int c, std::uint64_t i) { return static_cast<std::uint8_t>(c * 50 + i * 7); }

// Fonte que segue um roteiro de leituras; depois dele só responde "nada novo".
class FonteRoteiro : public aquisicao::Fonte {
public:
    int falhasDeAbertura = 0;
    std::string motivoDaAbertura = "sem aparelho";
    bool aceitaAjustes = true;
    double taxa = 500000.0;
    std::deque<aquisicao::ResultadoLeitura> roteiro;

    std::atomic<int> aberturas{0}, fechamentos{0}, aplicacoes{0}, leituras{0};

    bool abrir(std::string& erro) override {
        // The counter is compared before it grows: with one failure asked for, 0 < 1 fails the
        // first call and 1 < 1 lets the second succeed.
        if (aberturas++ < falhasDeAbertura) {
            erro = motivoDaAbertura;
            return false;
        }
        return true;
    }
    void fechar() override { ++fechamentos; }
    const char* identificacao() const override { return "falsa"; }
    bool aplicar(const nucleo::AjustesAquisicao&, double& t, std::string& erro) override {
        ++aplicacoes;
        if (!aceitaAjustes) {
            erro = "o aparelho recusou";
            return false;
        }
        t = taxa;
        return true;
    }
    aquisicao::ResultadoLeitura ler(aquisicao::Canais& canais) override {
        ++leituras;
        if (roteiro.empty()) return {aquisicao::leituraVazia, 0};
        const aquisicao::ResultadoLeitura r = roteiro.front();
        roteiro.pop_front();
        for (int c = 0; c < 4; ++c) {
            auto& v = canais[static_cast<std::size_t>(c)];
            v.resize(static_cast<std::size_t>(std::max(r.amostras, 0)));
            for (std::size_t i = 0; i < v.size(); ++i) v[i] = codigoDe(c, produzidas + i);
        }
        // Other results do not advance the numbering. After 100 continuous samples, a block starts
        // at code 100.
        if (r.status == aquisicao::leituraContinua || r.status == aquisicao::leituraBloco)
            produzidas += static_cast<std::uint64_t>(r.amostras);
        return r;
    }

private:
    std::uint64_t produzidas = 0;
};

// O laço numa thread, vigiando este mesmo processo como pai.
class LacoEmThread {
public:
    LacoEmThread(Memoria& memoria, aquisicao::Fonte& fonte, const plataforma::ProcessoVigiado* pai = nullptr)
        : m(memoria.m) {
        // EXPECT is used because ASSERT cannot appear in a constructor. The handle is a member so
        // that it lasts as long as the thread.
        if (!pai) {
            std::string erro;
            EXPECT_TRUE(proprio.abrir(plataforma::idDoProcesso(), erro)) << erro;
            pai = &proprio;
        }
        thread = std::thread([this, pai, &fonte] {
            aquisicao::lacoPrincipal(m, *pai, fonte);
            acabou = true;
        });
    }
    ~LacoEmThread() { parar(); }

    void parar() {
        // Can be called again, as the destructor does after a test's own call: a joined thread is
        // no longer joinable.
        plataforma::gravarAtomico(m.sair, 1);
        if (thread.joinable()) thread.join();
    }

    std::atomic<bool> acabou{false};

private:
    nucleo::MemoriaAquisicao& m;
    plataforma::ProcessoVigiado proprio;
    std::thread thread;
};

inline nucleo::AjustesAquisicao comCanal0(int baseTempo = 21) {
    nucleo::AjustesAquisicao a;
    a.canais[0].ligado = 1;
    a.baseTempo = baseTempo;
    return a;
}

}  // namespace laco_teste
