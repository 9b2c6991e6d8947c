#pragma once
#include <string>

namespace nucleo {
struct CanalPerfil;
}

// Rótulos dos tiques e dos canais do gráfico do osciloscópio.
namespace tela {

// Escreve s em texto (cortado em tamanho - 1 bytes, com o zero final) e devolve o
// comprimento escrito: o fim de um grafico::Formatador.
int escreverRotulo(const std::string& s, char* texto, int tamanho);
// Tique do eixo do tempo; dados aponta para a largura da janela em segundos (double):
// 2 s ou mais em s, de 2 ms em ms, abaixo em µs ("-1,5 ms", "0 s", "250 µs").
// Escreve o texto (cortado em tamanho - 1 bytes) e devolve o comprimento escrito.
int formatarEixoTempo(double valor, char* texto, int tamanho, void* dados);
// Tique de um número sem unidade (barras e rotação da roda): 2 decimais sem os zeros à
// direita nem a vírgula que sobra; dados não é usado.
int rotuloDeNumero(double valor, char* texto, int tamanho, void* dados);
// Tique de um eixo de valores; dados aponta para o CanalPerfil cuja unidade vale, ou
// é nulo para o canal diferença (em volts).
int formatarEixoValor(double valor, char* texto, int tamanho, void* dados);

// Texto do tique do tempo (a mesma regra de formatarEixoTempo).
std::string textoDoTempo(double valor, double janela);
std::string textoDoValor(double valor, const std::string& unidade);

// "   filtro automático 20 kHz" ou "   filtro 5 kHz"; vazio sem corte. filtroHz -1
// é o automático pela largura da janela.
std::string textoDoFiltro(double filtroHz, double janela);
// V/div na unidade do canal: transdutor com até 3 decimais, senão prefixo SI em V ou A.
std::string textoDoVoltsPorDivisao(double vdiv, const nucleo::CanalPerfil& canal);

}  // namespace tela
