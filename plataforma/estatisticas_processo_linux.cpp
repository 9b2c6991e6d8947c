/*
 * Measures this process by scanning /proc/self/status line by line, turning the kB figures it
 * needs into bytes, and takes the descriptor count from descritoresAbertos. If the file can't be
 * opened the loop gets no lines and the memory figure stays zero.
 */
#include "plataforma/estatisticas_processo.h"

#include <charconv>
#include <fstream>
#include <string>
#include <string_view>

#include "plataforma/processos.h"

namespace plataforma {

namespace {

// "RssAnon:    1234 kB" -> 1234 x 1024; false quando a linha não é dessa chave.
bool lerKb(std::string_view linha, std::string_view chave, std::uint64_t& bytes) {
    if (!linha.starts_with(chave)) return false;
    linha.remove_prefix(chave.size());
    while (!linha.empty() && (linha.front() == ' ' || linha.front() == '\t')) linha.remove_prefix(1);
    std::uint64_t kb = 0;
    // from_chars does not skip blanks, hence the loop above; it stops by itself at the space
    // before "kB".
    if (std::from_chars(linha.data(), linha.data() + linha.size(), kb).ec != std::errc()) return false;
    bytes = kb * 1024;
    return true;
}

}  // namespace

EstatisticasDoProcesso estatisticasDoProcesso() {
    EstatisticasDoProcesso e;
    std::ifstream status("/proc/self/status");
    // With RssAnon at 1000 kB and VmSwap at 24 kB the result is 1024 x 1024 = 1048576 bytes.
    std::uint64_t anonima = 0;
    std::uint64_t troca = 0;
    std::uint64_t residente = 0;
    bool temAnonima = false;
    std::string linha;
    while (std::getline(status, linha)) {
        temAnonima = lerKb(linha, "RssAnon:", anonima) || temAnonima;
        lerKb(linha, "VmSwap:", troca);
        lerKb(linha, "VmRSS:", residente);
    }
    // Núcleos antigos não separam a parte anônima: fica a residente inteira.
    e.bytesPrivados = (temAnonima ? anonima : residente) + troca;
    e.descritores = descritoresAbertos();
    return e;
}

}  // namespace plataforma
