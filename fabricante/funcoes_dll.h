#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "fabricante/registros_dll.h"
#include "plataforma/biblioteca.h"

// A biblioteca do fabricante carregada: os 17 pontos de entrada, por nome.
namespace fabricante {

// Palavra de 16 bits da biblioteca; um resultado diferente de 0 é sucesso.
using Palavra = std::uint16_t;

inline constexpr std::uint32_t carimboConhecido = 0x5CAD3B32;  // única versão aceita

// Endereço de um ponto de entrada pelo nome; nullptr quando não existe.
using BuscaSimbolo = std::function<void*(const char* nome)>;

struct FuncoesDll {
    using FnIndice = Palavra (*)(Palavra indice);
    using FnModoGanho = Palavra (*)(Palavra indice, Palavra modoCanais);
    using FnCalibracao = Palavra (*)(Palavra indice, Palavra* tabela, Palavra palavras);
    using FnAmostragem = Palavra (*)(Palavra indice, Palavra* ganho, Palavra formato, ReleDll* rele,
                                     ControleDll* controle);
    using FnCanais = Palavra (*)(Palavra indice, ReleDll* rele, Palavra baseTempo);
    using FnMemoria = Palavra (*)(Palavra indice, Palavra baseTempo, Palavra mascara, Palavra canalDisparo,
                                  Palavra fixo);
    using FnPosicao = Palavra (*)(Palavra indice, Palavra* zero, Palavra vdiv, Palavra posicao, Palavra canal,
                                  Palavra modoCanais);
    using FnNivel = Palavra (*)(Palavra indice, Palavra nivel, Palavra fixo);
    using FnModoDisparo = Palavra (*)(Palavra indice, Palavra fixo, Palavra borda, Palavra fixo2);
    using FnIniciar = Palavra (*)(Palavra indice, Palavra modo);
    using FnDados = Palavra (*)(Palavra indice, Palavra* ch1, Palavra* ch2, Palavra* ch3, Palavra* ch4,
                                ControleDll* controle);
    using FnTaxa = double (*)(Palavra indice);

    FnIndice dsoHTDeviceConnect = nullptr;
    FnIndice dsoInitHard = nullptr;
    FnIndice dsoGetFPGAVersion = nullptr;
    FnModoGanho dsoHTADCCHModGain = nullptr;
    FnCalibracao dsoHTReadCalibrationData = nullptr;
    FnAmostragem dsoHTSetSampleRate = nullptr;
    FnCanais dsoHTSetCHAndTrigger = nullptr;
    FnMemoria dsoHTSetRamAndTrigerControl = nullptr;
    FnPosicao dsoHTSetCHPos = nullptr;
    FnNivel dsoHTSetVTriggerLevel = nullptr;
    FnModoDisparo dsoHTSetTrigerMode = nullptr;
    FnIniciar dsoHTStartCollectData = nullptr;
    FnIndice dsoHTGetState = nullptr;
    FnDados dsoHTGetData = nullptr;
    FnDados dsoHTGetRollData = nullptr;
    FnTaxa dsoGetSampleRate = nullptr;  // "_dsoGetSampleRate@4"
    FnIndice dsoGetChmod = nullptr;     // "_dsoGetChmod@4"
    plataforma::Biblioteca modulo;

    FuncoesDll() = default;
    ~FuncoesDll();
    FuncoesDll(const FuncoesDll&) = delete;
    FuncoesDll& operator=(const FuncoesDll&) = delete;

    // Carrega a biblioteca do caminho; verdadeiro de imediato quando a tabela já
    // está pronta (carregada antes, ou entregue por resolver).
    bool carregar(const std::filesystem::path& caminho, std::string& motivo);
    // Preenche os 17 pontos de entrada, na ordem da tabela; só o primeiro ausente
    // é relatado, e a tabela fica vazia quando falta algum.
    bool resolver(const BuscaSimbolo& busca, std::string& motivo);
    bool prontas() const { return prontas_; }

private:
    void preencher(const BuscaSimbolo& busca, std::string& motivo);

    bool prontas_ = false;
};

}  // namespace fabricante
