#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "nucleo/ajustes_aquisicao.h"

// Protocolos sem trava da memória compartilhada: cada bloco tem um único
// escritor, que incrementa a palavra de sequência antes (fica ímpar) e depois
// (fica par) de copiar; o leitor só aceita uma cópia feita com a mesma
// sequência par nos dois lados.
namespace nucleo {

// Prepara um bloco recém-criado (zerado): assinatura e versão.
void iniciarMemoria(MemoriaAquisicao& m);

// Confere assinatura "VTL1" e versão; falso com o motivo.
bool conferirMemoria(const MemoriaAquisicao& m, std::string& erro);

// Programa principal: grava os ajustes sob seqAjustes.
void gravarAjustes(MemoriaAquisicao& m, const AjustesAquisicao& ajustes);

// Processo de aquisição: cópia coerente dos ajustes e a sequência em que foi
// feita (0 = nada gravado ainda). Falso quando 100.000 tentativas seguidas
// falharam; então já esperou 5 ms e quem chama tenta de novo na próxima volta.
bool lerAjustes(const MemoriaAquisicao& m, AjustesAquisicao& ajustes, std::uint32_t& sequencia);

// Ajustes a aplicar pelo processo de aquisição. `sequenciaAplicada` (0 no início)
// e `aplicados` guardam o que foi aplicado por último. Verdadeiro quando há um
// registro novo e diferente do aplicado; uma regravação igual só avança a sequência.
bool ajustesNovos(const MemoriaAquisicao& m, std::uint32_t& sequenciaAplicada, AjustesAquisicao& aplicados);

// Programa principal: os canais de ajustes lidos de um evento dentro das faixas (V/div 0..11,
// zero 0..255), antes que entrem num trecho e nas contas da escala.
void limitarCanais(AjustesAquisicao& ajustes);

// Texto cortado em até 199 bytes sem partir um caractere UTF-8.
std::string_view cortarMensagem(std::string_view texto);

// Processo de aquisição: grava o texto (só se mudou) sob seqMensagem e depois a situação.
void publicarSituacao(MemoriaAquisicao& m, SituacaoAquisicao estado, std::string_view texto);

// Programa principal: situação, texto (vazio se não houve leitura coerente em
// 100.000 tentativas), quedas e perdas. `reinicios` fica 0: é da ligação.
EstadoAquisicao lerSituacao(const MemoriaAquisicao& m);

}  // namespace nucleo
