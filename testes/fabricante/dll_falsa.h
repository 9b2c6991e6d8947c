/*
 * Answers the calls of the binding with values the test sets in Estado, and keeps what it received
 * for the test to check. Most entry points first note their name and arguments in chamadas and
 * then return 1 or 0 according to Estado. The usual order is reiniciar, then busca handed to the
 * binding, then changes to the fields, and last a look at chamadas, rele, controle and ganho. The
 * read functions also fill the caller's buffers from gerador.
 */
#pragma once
// Biblioteca do fabricante falsa, dentro do processo de teste: a tabela de pontos
// de entrada é entregue à ligação por FuncoesDll::resolver. O estado é global
// porque os pontos de entrada são funções simples.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fabricante/funcoes_dll.h"

namespace dll_falsa {

using fabricante::ControleDll;
using fabricante::Palavra;
using fabricante::ReleDll;

// Amostra i do canal c de um bloco.
using Gerador = std::function<Palavra(int canal, std::size_t i)>;

struct Estado {
    int aparelhoEm = 0;                 // índice que responde; -1 nenhum
    bool responde = true;               // dsoHTDeviceConnect depois de aberto
    bool iniciaOk = true;
    bool calibracaoOk = true;
    // DllHantek::abrir accepts the table only with this value in the last word; the tests use
    // 0xFBCE to be refused.
    Palavra ultimaPalavraCalibracao = 0xFBCF;
    std::set<std::string> falham;       // pontos de entrada que devolvem 0
    int consultasAtePronto = 0;         // dsoHTGetState até o bit 2; -1 nunca
    // Polls since the last dsoHTStartCollectData, which sets it back to 0.
    int consultas = 0;
    std::size_t alemDoPedido = 0;       // elementos escritos além de `amostras`
    Gerador gerador = [](int, std::size_t) -> Palavra { return 0; };
    // Samples per second; the binding uses it to work out how long the library's ring lasts.
    double taxa = 1e6;
    Palavra fpga = 0x1234;
    Palavra chmod = 1;
    std::deque<std::uint32_t> rolagem;  // amostras novas de cada leitura em rolagem
    std::size_t posicaoRolagem = 0;     // índice da próxima amostra do gerador em rolagem
    std::function<void()> aoLer;        // chamada a cada dsoHTGetData e dsoHTGetRollData
    std::vector<std::string> chamadas;  // "nome(argumentos)"
    // This field and the two below are copies of what the last dsoHTSetSampleRate received, so
    // they can be read after the call has ended.
    ReleDll rele{};
    ControleDll controle{};
    std::vector<Palavra> ganho;
};

inline Estado& estado() {
    // A static inside an inline function is a single object for the whole program, even when
    // several test files include this header.
    static Estado e;
    return e;
}

// Assigns over the same object, so references obtained from estado() stay valid and see the
// default values.
inline void reiniciar() { estado() = Estado{}; }

// Joins the arguments with commas and no spaces, for example "dsoHTSetCHPos(2,1,245,0,4)". The
// tests compare this exact text.
inline void anotar(const std::string& nome, std::initializer_list<long> argumentos) {
    std::string texto = nome + "(";
    bool primeiro = true;
    for (long a : argumentos) {
        if (!primeiro) texto += ",";
        texto += std::to_string(a);
        primeiro = false;
    }
    estado().chamadas.push_back(texto + ")");
}

// Returns 0 for a name listed in falham. The callers note the call first, so a failed call also
// appears in chamadas.
inline Palavra resultado(const char* nome) { return estado().falham.count(nome) ? 0 : 1; }

inline Palavra conectar(Palavra i) {
    anotar("dsoHTDeviceConnect", {i});
    const Estado& e = estado();
    // Serves both the search at opening and the later check that the device is still there, so
    // turning responde off simulates a cable pulled out.
    return e.aparelhoEm == int(i) && e.responde && !e.falham.count("dsoHTDeviceConnect") ? 1 : 0;
}
inline Palavra iniciar(Palavra i) {
    anotar("dsoInitHard", {i});
    return estado().iniciaOk ? 1 : 0;
}
inline Palavra fpga(Palavra) { return estado().fpga; }
inline Palavra modoGanho(Palavra i, Palavra modo) {
    anotar("dsoHTADCCHModGain", {i, modo});
    return resultado("dsoHTADCCHModGain");
}
inline Palavra calibracao(Palavra i, Palavra* tabela, Palavra n) {
    anotar("dsoHTReadCalibrationData", {i, n});
    // Word k receives 100 + k and the last one is then replaced by the marker, so n must be at
    // least 1. The table is filled even when calibracaoOk makes the call fail.
    for (Palavra k = 0; k < n; ++k) tabela[k] = Palavra(100 + k);
    tabela[n - 1] = estado().ultimaPalavraCalibracao;
    return estado().calibracaoOk ? 1 : 0;
}
inline Palavra amostragem(Palavra i, Palavra* ganho, Palavra formato, ReleDll* rele, ControleDll* controle) {
    anotar("dsoHTSetSampleRate", {i, formato});
    // Reads 577 words from the pointer, so the caller's table must have at least that many.
    estado().ganho.assign(ganho, ganho + 577);
    estado().rele = *rele;
    estado().controle = *controle;
    return resultado("dsoHTSetSampleRate");
}
inline Palavra canais(Palavra i, ReleDll*, Palavra base) {
    anotar("dsoHTSetCHAndTrigger", {i, base});
    return resultado("dsoHTSetCHAndTrigger");
}
inline Palavra memoria(Palavra i, Palavra base, Palavra mascara, Palavra canal, Palavra fixo) {
    anotar("dsoHTSetRamAndTrigerControl", {i, base, mascara, canal, fixo});
    return resultado("dsoHTSetRamAndTrigerControl");
}
inline Palavra posicao(Palavra i, Palavra*, Palavra vdiv, Palavra pos, Palavra canal, Palavra modo) {
    anotar("dsoHTSetCHPos", {i, vdiv, pos, canal, modo});
    return resultado("dsoHTSetCHPos");
}
inline Palavra nivel(Palavra i, Palavra n, Palavra fixo) {
    anotar("dsoHTSetVTriggerLevel", {i, n, fixo});
    return resultado("dsoHTSetVTriggerLevel");
}
inline Palavra modoDisparo(Palavra i, Palavra a, Palavra borda, Palavra b) {
    anotar("dsoHTSetTrigerMode", {i, a, borda, b});
    return resultado("dsoHTSetTrigerMode");
}
inline Palavra coletar(Palavra i, Palavra modo) {
    anotar("dsoHTStartCollectData", {i, modo});
    // Restarting the count makes consultasAtePronto apply to each block separately.
    estado().consultas = 0;
    return resultado("dsoHTStartCollectData");
}
inline Palavra situacao(Palavra) {
    Estado& e = estado();
    // With consultasAtePronto = 3 the polls see 0, 1 and 2 and answer 0, and the fourth sees 3 and
    // answers 2. With -1 the first test already fails and the counter stays still.
    const bool pronto = e.consultasAtePronto >= 0 && e.consultas++ >= e.consultasAtePronto;
    return pronto ? 2 : 0;
}
// Writes all four channels whatever the mask. The buffers are filled from position 0, while the
// generator receives the index counted from inicio.
inline void escrever(Palavra* const buffers[4], std::size_t inicio, std::size_t n) {
    for (int c = 0; c < 4; ++c)
        for (std::size_t k = 0; k < n; ++k) buffers[c][k] = estado().gerador(c, inicio + k);
}
inline Palavra dados(Palavra i, Palavra* a, Palavra* b, Palavra* c, Palavra* d, ControleDll* controle) {
    anotar("dsoHTGetData", {i});
    // Runs before the samples are written, so the test can change the generator or the state for
    // this same read.
    if (estado().aoLer) estado().aoLer();
    Palavra* const buffers[4] = {a, b, c, d};
    // The extra words let a test write past the length asked for. With comprimento 4096 and
    // alemDoPedido 8193, 12289 words go into each buffer, which must have room for them.
    escrever(buffers, 0, std::size_t(controle->comprimento) + estado().alemDoPedido);
    return resultado("dsoHTGetData");
}
inline Palavra dadosRolagem(Palavra i, Palavra* a, Palavra* b, Palavra* c, Palavra* d, ControleDll* controle) {
    // Noted before the field is overwritten below, so the text shows the value the binding passed
    // in.
    anotar("dsoHTGetRollData", {i, long(controle->jaLidas)});
    Estado& e = estado();
    if (e.aoLer) e.aoLer();
    // Leaves before touching the queue, the buffers or jaLidas, so a failed read loses no samples.
    if (e.falham.count("dsoHTGetRollData")) return 0;
    // Each read takes one number from the queue, and an empty queue means that nothing new
    // arrived.
    const std::uint32_t n = e.rolagem.empty() ? 0 : e.rolagem.front();
    if (!e.rolagem.empty()) e.rolagem.pop_front();
    Palavra* const buffers[4] = {a, b, c, d};
    escrever(buffers, e.posicaoRolagem, n + e.alemDoPedido);
    // Advances by the new samples only, leaving out the extra words. After reads of 100, 0 and 250
    // the next one starts at sample 350.
    e.posicaoRolagem += n;
    // The count goes back to the binding through this field, since the return value only says
    // whether the call worked, and it is 1 even with no samples.
    controle->jaLidas = n;
    return 1;
}
inline double taxa(Palavra) { return estado().taxa; }
inline Palavra chmod(Palavra) { return estado().chmod; }

// Busca pelo nome, sem os nomes de `ausentes`.
inline fabricante::BuscaSimbolo busca(std::set<std::string> ausentes = {}) {
    // Converting to void* drops the signatures, so each function above must keep the parameters
    // and return type with which the binding calls it. Names are matched exactly, including the
    // underscore and "@4" of the last two.
    static const std::map<std::string, void*> tabela = {
        {"dsoHTDeviceConnect", reinterpret_cast<void*>(&conectar)},
        {"dsoInitHard", reinterpret_cast<void*>(&iniciar)},
        {"dsoGetFPGAVersion", reinterpret_cast<void*>(&fpga)},
        {"dsoHTADCCHModGain", reinterpret_cast<void*>(&modoGanho)},
        {"dsoHTReadCalibrationData", reinterpret_cast<void*>(&calibracao)},
        {"dsoHTSetSampleRate", reinterpret_cast<void*>(&amostragem)},
        {"dsoHTSetCHAndTrigger", reinterpret_cast<void*>(&canais)},
        {"dsoHTSetRamAndTrigerControl", reinterpret_cast<void*>(&memoria)},
        {"dsoHTSetCHPos", reinterpret_cast<void*>(&posicao)},
        {"dsoHTSetVTriggerLevel", reinterpret_cast<void*>(&nivel)},
        {"dsoHTSetTrigerMode", reinterpret_cast<void*>(&modoDisparo)},
        {"dsoHTStartCollectData", reinterpret_cast<void*>(&coletar)},
        {"dsoHTGetState", reinterpret_cast<void*>(&situacao)},
        {"dsoHTGetData", reinterpret_cast<void*>(&dados)},
        {"dsoHTGetRollData", reinterpret_cast<void*>(&dadosRolagem)},
        {"_dsoGetSampleRate@4", reinterpret_cast<void*>(&taxa)},
        {"_dsoGetChmod@4", reinterpret_cast<void*>(&chmod)},
    };
    // Keeps its own copy of ausentes, so the lookup can be used after busca returns.
    return [ausentes](const char* nome) -> void* {
        if (ausentes.count(nome)) return nullptr;
        auto it = tabela.find(nome);
        return it == tabela.end() ? nullptr : it->second;
    };
}

// Chamadas anotadas cujo nome começa com `prefixo`.
inline std::vector<std::string> chamadasDe(const std::string& prefixo) {
    std::vector<std::string> saida;
    for (const auto& c : estado().chamadas)
        if (c.rfind(prefixo + "(", 0) == 0) saida.push_back(c);
    return saida;
}

}  // namespace dll_falsa
