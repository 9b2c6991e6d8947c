/*
 * Turns trend type numbers into names, descriptions, groups and formatted values, and picks the
 * default trends of a profile. Names and descriptions come from one table reached through a range
 * check, so an unknown type gives an empty text instead of a read outside the table. The default
 * choice depends on the window length, the channel names and the trigger channel.
 */
#include <algorithm>
#include <array>

#include "analise/medidas/tendencia.h"
#include "nucleo/formatacao.h"

namespace nucleo {

namespace {

struct NomesTendencia {
    const char* nome;
    const char* descricao;
};

// Indexed by the type's number, so the rows must follow the order of those numbers; a swapped row
// would mislabel a trend with no error.
constexpr std::array<NomesTendencia, kTiposDeTendencia> kTipos = {{
    {"Rotação", "Um ponto por volta completa. Precisa da falha da roda fônica."},
    {"Pulso baixo", "Um ponto por pulso."},
    {"Pulso alto", "Um ponto por pulso."},
    {"Intervalo entre pulsos", "Do começo de um pulso ao começo do próximo. Se faltar um pulso, o valor dobra."},
    {"Frequência", "Um ponto por pulso."},
    {"Ciclo em alto", "Parte do tempo em nível alto, pulso a pulso."},
    {"Tensão média", "Um ponto a cada 10 ms."},
    {"Tensão mínima", "O menor valor de cada 10 ms."},
    {"Tensão máxima", "O maior valor de cada 10 ms."},
}};

const NomesTendencia* nomesDe(std::int32_t tipo) {
    return tipo >= 0 && tipo < kTiposDeTendencia ? &kTipos[static_cast<std::size_t>(tipo)] : nullptr;
}

// Janelas a partir de 1 s acompanham a tensão; as curtas, os pulsos.
constexpr double kJanelaLonga = 1.0;

}  // namespace

const char* nomeDaTendencia(std::int32_t tipo) {
    const NomesTendencia* n = nomesDe(tipo);
    return n ? n->nome : "";
}

const char* descricaoDaTendencia(std::int32_t tipo) {
    const NomesTendencia* n = nomesDe(tipo);
    return n ? n->descricao : "";
}

// Works only while the pulse types keep consecutive numbers; a type inserted in between joins the
// group.
bool tendenciaDePulsos(std::int32_t tipo) { return tipo >= tendenciaPulsoBaixo && tipo <= tendenciaCicloAlto; }

bool tendenciaDeTensao(std::int32_t tipo) { return tipo >= tendenciaTensaoMedia && tipo <= tendenciaTensaoMaxima; }

ChavesDeTendencia::const_iterator acharTendencia(ChavesDeTendencia::const_iterator de,
                                                 ChavesDeTendencia::const_iterator ate, const ChaveTendencia& chave) {
    return std::find(de, ate, chave);
}

// Binary search, so the points must already be in order of tempo. Gives the first point at or
// after tempo, or ate when there is none: with points at 1, 2 and 4 s, 3 s finds the one at 4 s.
PontosDeTendencia::const_iterator buscarPontoNoTempo(PontosDeTendencia::const_iterator de,
                                                     PontosDeTendencia::const_iterator ate, double tempo) {
    return std::partition_point(de, ate, [tempo](const PontoTendencia& p) { return p.tempo < tempo; });
}

ChavesDeTendencia tendenciasPadrao(const Perfil& perfil) {
    ChavesDeTendencia chaves;
    int primeiroLigado = -1;
    for (int c = 0; c < kCanais; ++c) {
        const CanalPerfil& canal = perfil.canais[static_cast<std::size_t>(c)];
        if (!canal.ligado) continue;
        if (primeiroLigado < 0) primeiroLigado = c;
        const std::string& nome = canal.nome;
        const bool doDisparo = c == perfil.disparo_canal;
        // A window of exactly 1 s already counts as long; each channel that is on then gets one
        // voltage trend, trigger or not.
        if (perfil.janela_s >= kJanelaLonga) {
            chaves.push_back({c, nome.starts_with("Terra")   ? tendenciaTensaoMaxima
                                 : nome.starts_with("Bomba") ? tendenciaTensaoMedia
                                                             : tendenciaTensaoMinima});
        } else if (nome == "Calibração") {
            chaves.push_back({c, tendenciaFrequencia});
            chaves.push_back({c, tendenciaCicloAlto});
        } else if (nome.find("irabrequim") != std::string::npos) {
            // The first letter is left out of the search, so the name matches with a capital or
            // small V.
            chaves.push_back({c, tendenciaRotacao});
            if (doDisparo) chaves.push_back({c, tendenciaPulsoBaixo});
        } else if (doDisparo) {
            chaves.push_back({c, perfil.disparo_subida ? tendenciaPulsoAlto : tendenciaPulsoBaixo});
            chaves.push_back({c, tendenciaIntervalo});
        }
    }
    // With a short window, none of the channels that are on may fit a case above; the first of
    // them then gets its mean voltage. With no channel on, the list stays empty.
    if (chaves.empty() && primeiroLigado >= 0) chaves.push_back({primeiroLigado, tendenciaTensaoMedia});
    // Cuts from the end, so the highest channels lose their trends first.
    if (chaves.size() > static_cast<std::size_t>(kMaxTendencias)) chaves.resize(kMaxTendencias);
    return chaves;
}

// Pulse widths and intervals come in seconds and the duty cycle already in percent; ganho and
// unidade matter only for the voltage types.
std::string textoDaTendencia(std::int32_t tipo, double valor, double ganho, std::string_view unidade) {
    switch (tipo) {
        case tendenciaRotacao: return formatarNumero(valor, 0) + " rpm";
        case tendenciaPulsoBaixo:
        case tendenciaPulsoAlto:
        case tendenciaIntervalo: return formatarComPrefixo(valor, "s", 3).texto();
        case tendenciaFrequencia: return formatarComPrefixo(valor, "Hz", 4).texto();
        case tendenciaCicloAlto: return formatarNumero(valor, 1) + " %";
        case tendenciaTensaoMedia:
        case tendenciaTensaoMinima:
        case tendenciaTensaoMaxima: return formatarPelaResolucao(valor, ganho, unidade).texto();
        default: return {};
    }
}

}  // namespace nucleo
