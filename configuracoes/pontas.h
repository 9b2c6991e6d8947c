#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "nucleo/tabelas_ponta.h"

// As regras das abas de atenuações e de transdutores, sem desenho: o valor mostrado de
// cada tipo, a troca de tipo, os valores aceitos, a calibração por dois pontos e os
// formulários das entradas novas, que o dono guarda entre quadros.
namespace tela {

// O maior valor aceito numa atenuação: fator ou mV por ampère.
inline constexpr double kMaiorValorDeAtenuacao = 10'000'000.0;

// O formulário "Nova atenuação": nome, tipo (corrente) e o valor digitado.
struct NovaAtenuacao {
    std::string nome;
    bool corrente = false;
    double valor = 10'000.0;
};

// O formulário "Novo transdutor": o registro e os dois pontos da folha.
struct NovoTransdutor {
    Transdutor transdutor{"", "bar", 1.0, 0.0, 1.0};
    double voltsA = 0.5;
    double unidadesA = 0.0;
    double voltsB = 4.5;
    double unidadesB = 10.0;
};

struct FormulariosDasPontas {
    NovaAtenuacao atenuacao;
    NovoTransdutor transdutor;
};

// Algum caractere que não é branco, tab, CR ou LF.
bool temTexto(std::string_view texto);

// O número mostrado e digitado: o fator de uma tensão, os mV por ampère de uma pinça.
double valorMostrado(const Atenuacao& a);
// Um valor em (0, 10.000.000] cujo fator fica finito no tipo dado.
bool valorAceito(double valor, bool corrente);
// Grava o valor no tipo da entrada; falso (nada muda) quando ele não é aceito.
bool gravarValor(Atenuacao& a, double valor);
// Troca o tipo guardando o número mostrado: 100 como fator vira 100 mV/A (fator 10);
// falso (nada muda) quando o número não é aceito no tipo novo.
bool trocarTipo(Atenuacao& a, bool corrente);
// "Acrescentar": um nome que não é só branco e um valor aceito no tipo escolhido.
bool podeAcrescentar(const NovaAtenuacao& nova);
// A entrada do formulário, do usuário, com o nome como foi digitado.
Atenuacao atenuacaoNova(const NovaAtenuacao& nova);
// "Tensão (fator)" ou "Corrente (mV/A)".
const char* textoDoTipo(bool corrente);
// O valor de uma linha do programa: "x" + fator, ou os mV por ampère + " mV/A".
std::string textoDoValor(const Atenuacao& a);

// Volts por unidade e volts no zero pelos dois pontos; nada quando as unidades ou os
// volts dos pontos são iguais, uma conta não dá número finito ou os volts por unidade
// dão 0.
struct Calibracao {
    double voltsPorUnidade = 1.0;
    double voltsNoZero = 0.0;
};
std::optional<Calibracao> calibrar(const NovoTransdutor& novo);
// "Acrescentar transdutor": a calibração vale e o nome não é só branco.
bool podeAcrescentar(const NovoTransdutor& novo);
// "= 0,4 V por bar e 0,5 V no zero".
std::string textoDaCalibracao(const Calibracao& c, std::string_view unidade);

// O detalhe da confirmação de remoção: o nome entre aspas + " sai da lista de " + lista.
std::string detalheDaRemocao(std::string_view nome, std::string_view lista);

}  // namespace tela
