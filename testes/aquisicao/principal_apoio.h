#pragma once
// Apoio dos testes que rodam o programa "aquisicao" de verdade: blocos de memória
// compartilhada criados pelo teste e o programa como processo filho.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "nucleo/protocolo_memoria.h"
#include "plataforma/atomico.h"
#include "plataforma/memoria_compartilhada.h"
#include "plataforma/processo.h"
#include "plataforma/relogio.h"
#include "testes/caminhos_dos_testes.h"

namespace principal_teste {

inline std::filesystem::path programa() { return std::filesystem::path(ONDARIS_BIN) / "aquisicao"; }

inline std::string pidDaqui() { return std::to_string(plataforma::idDoProcesso()); }

inline std::string nomeNovo() {
    static std::atomic<int> n{0};
    return "ondaris-teste-aq-" + pidDaqui() + "-" + std::to_string(n++);
}

// Bloco criado pelo teste, do tamanho pedido; com `preparar`, assinatura e versão.
struct Bloco {
    std::string nome = nomeNovo();
    plataforma::MemoriaCompartilhada mapa;
    nucleo::MemoriaAquisicao* m = nullptr;

    explicit Bloco(std::size_t tamanho = nucleo::tamanhoMemoria, bool preparar = true) {
        std::string erro;
        EXPECT_EQ(mapa.criar(nome, tamanho, erro), plataforma::Criacao::criada) << erro;
        if (tamanho >= nucleo::tamanhoMemoria) {
            m = static_cast<nucleo::MemoriaAquisicao*>(mapa.dados());
            if (preparar) nucleo::iniciarMemoria(*m);
        }
    }
    const unsigned char* bytes() const { return static_cast<const unsigned char*>(mapa.dados()); }
    std::vector<unsigned char> copia() const { return {bytes(), bytes() + mapa.tamanho()}; }

    nucleo::EstadoAquisicao situacao() const { return nucleo::lerSituacao(*m); }
    std::int32_t pulso() const { return plataforma::lerAtomico(m->pulso); }
    std::uint64_t total() const { return plataforma::lerAtomico(m->totalAmostras); }
    std::uint32_t eventos() const { return plataforma::lerAtomico(m->numEventos); }
    void pedirSaida() { plataforma::gravarAtomico(m->sair, 1); }
};

// O programa com esses argumentos; com `pastaDaTrava`, a trava do aparelho fica nela.
inline plataforma::Processo iniciar(const std::vector<std::string>& args, const std::filesystem::path& pastaDaTrava = {}) {
    EXPECT_TRUE(std::filesystem::exists(programa())) << "falta compilar " << programa();
    plataforma::Processo p;
    std::string erro;
    if (pastaDaTrava.empty()) {
        EXPECT_TRUE(p.iniciar(programa(), args, erro)) << erro;
    } else {
        std::vector<std::string> comAmbiente = {"XDG_RUNTIME_DIR=" + pastaDaTrava.string(), programa().string()};
        comAmbiente.insert(comAmbiente.end(), args.begin(), args.end());
        EXPECT_TRUE(p.iniciar("/usr/bin/env", comAmbiente, erro)) << erro;
    }
    return p;
}

// Código de saída, ou -1 quando não saiu em `ms` milissegundos (ou saiu por sinal).
inline int codigoDeSaida(plataforma::Processo& p, unsigned ms = 5000) {
    if (!p.esperar(ms)) return -1;
    return p.fim().porSinal ? -1 : p.fim().valor;
}

inline int rodar(const std::vector<std::string>& args) {
    plataforma::Processo p = iniciar(args);
    return codigoDeSaida(p);
}

inline bool ateQue(const std::function<bool()>& condicao, unsigned ms = 10000) {
    for (unsigned i = 0; i < ms; i += 2) {
        if (condicao()) return true;
        plataforma::dormirMs(2);
    }
    return condicao();
}

}  // namespace principal_teste
