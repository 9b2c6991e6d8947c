/*
 * Loads the vendor library and fills its table of function pointers by name. carregar checks the
 * PE stamp, loads the module and passes its symbol lookup to resolver, which also accepts any
 * other lookup function. The table ends up either complete, with prontas_ true, or entirely null.
 */
#include "fabricante/funcoes_dll.h"

#include <type_traits>

#include "fabricante/cache_handle.h"
#include "fabricante/carimbo_pe.h"

namespace fabricante {

namespace {

// Na ordem dos campos de FuncoesDll.
const char* const nomesFuncoesDll[] = {
    "dsoHTDeviceConnect",          "dsoInitHard",           "dsoGetFPGAVersion",     "dsoHTADCCHModGain",
    "dsoHTReadCalibrationData",    "dsoHTSetSampleRate",    "dsoHTSetCHAndTrigger",  "dsoHTSetRamAndTrigerControl",
    "dsoHTSetCHPos",               "dsoHTSetVTriggerLevel", "dsoHTSetTrigerMode",    "dsoHTStartCollectData",
    "dsoHTGetState",               "dsoHTGetData",          "dsoHTGetRollData",      "_dsoGetSampleRate@4",
    "_dsoGetChmod@4",
};

}  // namespace

// This body runs before the members are destroyed, so the cached descriptor is released while the
// module is still held.
FuncoesDll::~FuncoesDll() { soltarHandleCache(); }

bool FuncoesDll::carregar(const std::filesystem::path& caminho, std::string& motivo) {
    if (prontas_) return true;
    // Só a versão conhecida da biblioteca do Windows é aceita: outra pode ter outros
    // parâmetros. Uma biblioteca nativa deste sistema não tem cabeçalho PE.
    if (auto carimbo = carimboPe(caminho); carimbo && *carimbo != carimboConhecido) {
        motivo = "versão desconhecida da HTHardDll.dll: os parâmetros podem ser diferentes";
        return false;
    }
    int erro = 0;
    if (!modulo.carregar(caminho, erro)) {
        motivo = "não foi possível carregar a HTHardDll.dll (erro " + std::to_string(erro) + ")";
        return false;
    }
    if (!resolver([this](const char* nome) { return modulo.simbolo(nome); }, motivo)) {
        // resolver has already cleared the pointers, so none is left pointing into the unloaded
        // module.
        modulo.descarregar();
        return false;
    }
    return true;
}

bool FuncoesDll::resolver(const BuscaSimbolo& busca, std::string& motivo) {
    motivo.clear();
    preencher(busca, motivo);
    prontas_ = motivo.empty();
    if (!prontas_) {
        std::string ignorado;
        // A second pass with a lookup that finds nothing sets each pointer to null. Its messages
        // go to a separate string so that motivo keeps the name that was really missing.
        preencher([](const char*) -> void* { return nullptr; }, ignorado);
    }
    return prontas_;
}

void FuncoesDll::preencher(const BuscaSimbolo& busca, std::string& motivo) {
    int i = 0;
    // Each call takes the next name, so the calls below must follow the order of nomesFuncoesDll:
    // the 16th, dsoGetSampleRate, gets "_dsoGetSampleRate@4". The cast takes its type from the
    // field and cannot notice a mismatch, so a new function needs its name and its call at the
    // same position.
    auto pegar = [&](auto& campo) {
        const char* nome = nomesFuncoesDll[i++];
        void* endereco = busca(nome);
        if (endereco == nullptr && motivo.empty()) motivo = std::string("função ausente na DLL: ") + nome;
        campo = reinterpret_cast<std::remove_reference_t<decltype(campo)>>(endereco);
    };
    pegar(dsoHTDeviceConnect);
    pegar(dsoInitHard);
    pegar(dsoGetFPGAVersion);
    pegar(dsoHTADCCHModGain);
    pegar(dsoHTReadCalibrationData);
    pegar(dsoHTSetSampleRate);
    pegar(dsoHTSetCHAndTrigger);
    pegar(dsoHTSetRamAndTrigerControl);
    pegar(dsoHTSetCHPos);
    pegar(dsoHTSetVTriggerLevel);
    pegar(dsoHTSetTrigerMode);
    pegar(dsoHTStartCollectData);
    pegar(dsoHTGetState);
    pegar(dsoHTGetData);
    pegar(dsoHTGetRollData);
    pegar(dsoGetSampleRate);
    pegar(dsoGetChmod);
}

}  // namespace fabricante
