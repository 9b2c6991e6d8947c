#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "veiculos/arquivo_salvo.h"
#include "veiculos/veiculo.h"

// O relatório de diagnóstico: um HTML só, sem nada de fora (estilo, ondas em SVG e imagens
// em base64 dentro dele), para imprimir em A4 ou salvar em PDF no navegador.
//
//     std::string html = tela::montarRelatorio(veiculo, entradas, "28/12/2026 11:57");
//     if (!nucleo::gravarTexto(caminho, html, erro)) ...;
//
// Roda na tarefa do relatório, sobre cópias; lê capturas e imagens, não grava nada.
namespace nucleo {
struct Captura;
}

namespace tela {

// A ficha, depois uma seção por entrada, da mais antiga para a mais nova (as sem data
// primeiro, na ordem dada). Captura ilegível ou imagem vazia vira um parágrafo; só a
// falta de memória sai daqui, como std::bad_alloc. Uma captura na memória de cada vez.
std::string montarRelatorio(const nucleo::Veiculo& veiculo, std::vector<nucleo::ArquivoSalvo> entradas,
                            const std::string& data);

// Uma linha da ficha com o valor escapado; nada quando o valor é vazio.
void linhaDaFichaHtml(std::string& documento, std::string_view rotulo, std::string_view valor);

// As medições do perfil na parte mostrada de cada canal gravado; vazio sem nenhuma.
std::string tabelaDeMedidas(const nucleo::Captura& captura);

// O veredito do teste guiado (classe pela nota, rótulo pela nota e por conclusivo) e
// o que vem depois dele: a tabela, onde procurar e o limite do teste no catálogo.
std::string resultadoDoTeste(const nucleo::Anotacao& nota);
std::string detalhesDoTeste(const nucleo::Anotacao& nota);

// A imagem da tela embutida em base64, ou o parágrafo de falha quando não há bytes.
std::string imagemEmBase64(const nucleo::ArquivoSalvo& entrada);
// Base64 padrão (RFC 4648), com "=" no fim e sem quebras de linha.
std::string emBase64(std::string_view bytes);

}  // namespace tela
