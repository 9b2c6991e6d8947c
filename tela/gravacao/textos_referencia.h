#pragma once
#include <cstdint>
#include <string>

#include "tela/gravacao/mascara.h"

namespace nucleo {
struct Perfil;
}

// Textos da referência e do teste com máscara.
namespace tela {

inline constexpr std::int32_t kMaximoDeOndasSalvas = 20;

// Cor com que um texto do teste com máscara aparece.
enum class TomDoTexto { apagado, atencao, aviso, bom };

struct TextoComTom {
    std::string texto;
    TomDoTexto tom = TomDoTexto::apagado;
};

// "CH2, 1,25 ms depois do disparo" (três algarismos, prefixo SI, "antes" quando negativo).
std::string textoDaFalha(const FalhaMascara& falha);
// "Tela das 14:05:09 (provisória)", da hora local em "%H:%M:%S".
std::string nomeDaReferenciaProvisoria(const std::string& hora);
// O que se perde ao trocar ou tirar a referência; vazio quando nada se perde.
std::string textoDoDescarte(bool provisoria, bool comContagem, bool comAceitas);
// Detalhe da confirmação de parar o teste com máscara.
std::string textoDaParadaDaMascara(bool comAceitas);
// "x10", "x0,500": três casas abaixo de 1, nenhuma a partir de 1.
std::string textoDoFator(double fator);
// Canais ligados na referência cuja ponta difere da do perfil do usuário: "CH1 em x10, CH3 em x1".
std::string avisoDasPontas(const nucleo::Perfil& daReferencia, const nucleo::Perfil& meu);
// Resumo do cabeçalho do grupo: parada, "f de n fora" ou "n ondas dentro".
TextoComTom resumoDaMascara(bool mesmoDisparo, std::uint64_t conferidas, std::uint64_t fora);
// Situação no painel: "Esperando ondas", "n ondas, todas dentro" ou "f de n fora".
TextoComTom situacaoDaMascara(std::uint64_t conferidas, std::uint64_t fora);
// Ondas demais fora: dez ou mais testadas e mais de um quinto fora.
bool muitasOndasFora(std::uint64_t conferidas, std::uint64_t fora);
// "3 salvas", "1 salva", "20 salvas (limite)".
std::string textoDasOndasSalvas(std::int32_t salvas);

}  // namespace tela
