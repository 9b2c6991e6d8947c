#pragma once
#include <array>

// A barra de cima numa janela estreita. Com tudo cabendo, nada muda; senão, nesta
// ordem, até caber: o rótulo da simulação vira "Simulação"; o nome do perfil e o texto
// do indicador da fonte (o nome do arquivo aberto) perdem caracteres inteiros do fim,
// com "...", o mais comprido primeiro, até um mínimo cada; o nome do produto sai; os
// botões ficam com menos recuo dos lados; o texto da barra diminui (14 e depois 12 px).
// O indicador e o botão de fechar ficam sempre inteiros na ponta direita; o que nem
// assim coube fica cortado antes do rótulo.
namespace tela {

// As larguras (pixels, no texto de tamanho normal) que o plano pesa, medidas no quadro.
struct MedidasDaBarra {
    float escala = 1.0f;          // S
    float inicio = 0.0f;          // x do primeiro item
    float limite = 0.0f;          // x do limite à direita (a largura menos a reserva)
    float botaoDeTelas = 0.0f;    // item 1
    float nome = 0.0f;            // "Ondaris"
    float recuo = 0.0f;           // dos botões, de cada lado
    float recuoMenor = 0.0f;
    float perfilPrefixo = 0.0f;   // "Perfil: "
    float perfilNome = 0.0f;      // o nome do perfil
    // Os itens 4 a 20, do fim do botão do perfil ao fim do último: os textos dos botões,
    // quantos botões, o que não muda e o que diminui com o texto (os combos).
    float meioTextos = 0.0f;
    int meioBotoes = 0;
    float meioFixo = 0.0f;
    float meioComOTexto = 0.0f;
    float rotulo = 0.0f;          // "Simulação: ..." (0: sinal real)
    float rotuloCurto = 0.0f;     // "Simulação"
    float indicadorTexto = 0.0f;
};

struct PlanoDaBarra {
    bool rotuloCurto = false;
    bool semNome = false;
    bool recuoMenor = false;
    float texto = 1.0f;           // escala do texto da barra
    float perfilNome = 0.0f;      // largura (pixels na tela) que o nome do perfil pode ter
    float indicadorTexto = 0.0f;  // e o texto do indicador
    bool cabe = true;             // falso: nem no último passo
};

// O que cada texto encurtado guarda no mínimo, em S; as escalas do texto menor.
inline constexpr float kMenorTextoDaBarra = 70.0f;
inline constexpr std::array<float, 3> kTextosDaBarra = {1.0f, 14.0f / 16.0f, 12.0f / 16.0f};

PlanoDaBarra planejarBarra(const MedidasDaBarra& m);

}  // namespace tela
