#pragma once
// O que as provas longas da demonstração dividem: os ajustes pedidos ao "aquisicao" e a
// leitura dos argumentos.
#include <charconv>
#include <string_view>

#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/opcoes_demo.h"

// Quatro canais ligados (a carga mais pesada da ligação); o modelo escreve a partir da saída 1.
inline nucleo::AjustesAquisicao ajustesDaProva(int modelo, int baseTempo) {
    nucleo::AjustesAquisicao a;
    for (auto& c : a.canais) c.ligado = 1;
    a.baseTempo = baseTempo;
    nucleo::OpcoesDemo o;
    o.modelo = modelo;
    o.saidaA = 1;
    o.saidaB = 2;
    o.saidaC = 3;
    o.pontaA = 1;
    o.pontaB = 1;
    a.opcoesDemo = nucleo::empacotarOpcoesDemo(o);
    return a;
}

inline bool lerInteiro(const char* texto, int minimo, int maximo, int& valor) {
    const std::string_view t(texto);
    int v = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (erro != std::errc{} || fim != t.data() + t.size() || v < minimo || v > maximo) return false;
    valor = v;
    return true;
}
