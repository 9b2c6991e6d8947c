#pragma once
// A varredura do disparo por borda como era antes das máscaras de bits, código a código,
// guardada como referência da medição e do teste diferencial: mesma regra de armar (histerese
// de 4 códigos), cruzar e retenção, num trecho só.
#include <cstdint>
#include <vector>

namespace referencia {

struct EstadoDaBorda {
    bool armado = false;
    std::uint64_t liberadoEm = 0;
};

// Acrescenta a saida os disparos dos códigos p[0..n), que são as amostras base.. do trecho.
inline void varrerBordasAnterior(const std::uint8_t* p, std::uint64_t n, std::uint64_t base, int nivel, bool desce,
                                 std::uint64_t retencao, EstadoDaBorda& e, std::vector<std::uint64_t>& saida) {
    const auto arma = [&](int c) { return desce ? c >= nivel + 4 : c <= nivel - 4; };
    const auto cruza = [&](int c) { return desce ? c <= nivel : c >= nivel; };
    std::uint64_t k = 0;
    while (k < n) {
        if (e.armado) {
            while (k < n && !cruza(p[k])) ++k;
            if (k == n) break;
            e.armado = false;
            if (base + k >= e.liberadoEm) {
                saida.push_back(base + k);
                e.liberadoEm = base + k + retencao;
            }
        } else {
            while (k < n && !arma(p[k])) ++k;
            if (k == n) break;
            e.armado = true;
        }
        ++k;
    }
}

// A mesma regra sem saltos (sem retenção): um estado por código, o que um laço escalar
// alcança. saida tem lugar para n posições; devolve quantas escreveu.
inline std::uint64_t varrerBordasSemSaltos(const std::uint8_t* p, std::uint64_t n, std::uint64_t base, int nivel,
                                           bool desce, EstadoDaBorda& e, std::uint64_t* saida) {
    bool armado = e.armado;
    std::uint64_t escritos = 0;
    for (std::uint64_t k = 0; k < n; ++k) {
        const int c = p[k];
        const bool cruzou = armado && (desce ? c <= nivel : c >= nivel);
        saida[escritos] = base + k;
        escritos += cruzou;
        armado = (armado && !cruzou) || (desce ? c >= nivel + 4 : c <= nivel - 4);
    }
    e.armado = armado;
    return escritos;
}

}  // namespace referencia
