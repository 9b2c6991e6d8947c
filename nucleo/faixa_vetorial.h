#pragma once
#include <emmintrin.h>

#include <algorithm>
#include <cstdint>

#include "nucleo/historico.h"

namespace nucleo {

// Menor e maior de códigos e de resumos juntados de 16 em 16 bytes (SSE2, que todo x86-64
// tem), reduzidos uma vez só no fim. Os acumuladores têm a forma de resumos lidos em bytes:
// os menores nas casas pares, os maiores nas ímpares; um código solto entra nas duas.
//
//   FaixaVetorial f;
//   f.codigosDoGrupo(grupo, 10, 64);     // casas [10, 64) de um grupo de 64 códigos
//   f.resumos(resumosDosBlocos, 160);
//   MinMaxCodigo mm = f.total();
class FaixaVetorial {
public:
    // Códigos [de, ate) dos 64 de p; de < ate ≤ 64. Lê os vetores tocados inteiros.
    void codigosDoGrupo(const std::uint8_t* p, unsigned de, unsigned ate) {
        // Casas de 0 a 64: a comparação com sinal serve.
        const __m128i casas = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const __m128i vDe = _mm_set1_epi8(static_cast<char>(de));
        const __m128i vAte = _mm_set1_epi8(static_cast<char>(ate));
        for (unsigned k = de & ~15u; k < ate; k += 16) {
            const __m128i i = _mm_add_epi8(casas, _mm_set1_epi8(static_cast<char>(k)));
            const __m128i dentro = _mm_andnot_si128(_mm_cmpgt_epi8(vDe, i), _mm_cmpgt_epi8(vAte, i));
            const __m128i v = carregar(p + k);
            codigos(_mm_or_si128(v, _mm_xor_si128(dentro, _mm_set1_epi8(-1))), _mm_and_si128(v, dentro));
        }
    }
    // Os 64 códigos de p.
    void grupoInteiro(const std::uint8_t* p) {
        const __m128i a = carregar(p), b = carregar(p + 16), c = carregar(p + 32), d = carregar(p + 48);
        codigos(_mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(c, d)),
                _mm_max_epu8(_mm_max_epu8(a, b), _mm_max_epu8(c, d)));
    }
    // Resumos [de, ate) dos quatro de p (os grupos de um bloco); de < ate ≤ 4.
    void quatroResumos(const std::uint16_t* p, unsigned de, unsigned ate) {
        const __m128i casas = _mm_setr_epi8(0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4);
        const __m128i dentro = _mm_andnot_si128(_mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(de)), casas),
                                                _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(ate)), casas));
        const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        menores_ = _mm_min_epu8(menores_, _mm_or_si128(v, _mm_xor_si128(dentro, _mm_set1_epi8(-1))));
        maiores_ = _mm_max_epu8(maiores_, _mm_and_si128(v, dentro));
    }
    // n resumos seguidos em p.
    void resumos(const std::uint16_t* p, std::uint64_t n) {
        constexpr std::uint64_t porVetor = sizeof(__m128i) / sizeof(std::uint16_t);
        if (n < porVetor) {
            for (std::uint64_t k = 0; k < n; ++k) resumo(p[k]);
            return;
        }
        // A primeira e a última leitura, soltas, cobrem as pontas (repetir casas não muda o
        // menor e o maior); entre elas, leituras alinhadas em dois pares de acumuladores.
        const std::uint16_t* fim = p + n;
        juntarResumos(carregar(p));
        juntarResumos(carregar(fim - porVetor));
        const auto endereco = [](const void* x) { return reinterpret_cast<std::uintptr_t>(x); };
        const auto* q = reinterpret_cast<const __m128i*>((endereco(p) + 15) & ~std::uintptr_t{15});
        const auto* ultimo = reinterpret_cast<const __m128i*>(endereco(fim) & ~std::uintptr_t{15});
        __m128i menores2 = menores_, maiores2 = maiores_;
        for (; q + 2 <= ultimo; q += 2) {
            menores_ = _mm_min_epu8(menores_, _mm_load_si128(q));
            maiores_ = _mm_max_epu8(maiores_, _mm_load_si128(q));
            menores2 = _mm_min_epu8(menores2, _mm_load_si128(q + 1));
            maiores2 = _mm_max_epu8(maiores2, _mm_load_si128(q + 1));
        }
        menores_ = _mm_min_epu8(menores_, menores2);
        maiores_ = _mm_max_epu8(maiores_, maiores2);
        if (q < ultimo) juntarResumos(_mm_load_si128(q));
    }
    void resumo(std::uint16_t r) {
        // Os outros pares ficam neutros: 255 no menor, 0 no maior.
        juntarResumos(_mm_insert_epi16(_mm_set1_epi16(0x00FF), r, 0));
    }
    // Nada juntado: {255, 0}.
    MinMaxCodigo total() const {
        __m128i a = menores_, b = maiores_;
        // Deslocamentos pares mantêm cada casa com as da sua paridade.
        a = _mm_min_epu8(a, _mm_srli_si128(a, 8));
        b = _mm_max_epu8(b, _mm_srli_si128(b, 8));
        a = _mm_min_epu8(a, _mm_srli_si128(a, 4));
        b = _mm_max_epu8(b, _mm_srli_si128(b, 4));
        a = _mm_min_epu8(a, _mm_srli_si128(a, 2));
        b = _mm_max_epu8(b, _mm_srli_si128(b, 2));
        return {static_cast<std::uint8_t>(_mm_cvtsi128_si32(a)), static_cast<std::uint8_t>(_mm_cvtsi128_si32(b) >> 8)};
    }

private:
    static __m128i carregar(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
    void juntarResumos(__m128i v) {
        menores_ = _mm_min_epu8(menores_, v);
        maiores_ = _mm_max_epu8(maiores_, v);
    }
    // Códigos: cada casa par leva o menor do seu par, cada ímpar o maior.
    void codigos(__m128i paraMenor, __m128i paraMaior) {
        menores_ = _mm_min_epu8(menores_, _mm_min_epu8(paraMenor, _mm_srli_epi16(paraMenor, 8)));
        maiores_ = _mm_max_epu8(maiores_, _mm_max_epu8(paraMaior, _mm_slli_epi16(paraMaior, 8)));
    }

    __m128i menores_ = _mm_set1_epi8(-1);
    __m128i maiores_ = _mm_setzero_si128();
};

// Copia os 256 códigos de `origem` para `destino` (podem ser o mesmo lugar) e grava em
// grupos[0..3] os resumos dos seus quatro grupos de 64; devolve o resumo do bloco. Cada
// grupo reduzido por vetores, os quatro juntos.
inline std::uint16_t copiarEResumirBloco(const std::uint8_t* origem, std::uint8_t* destino, std::uint16_t* grupos) {
    __m128i menores[4], maiores[4];
    for (int g = 0; g < 4; ++g) {
        const auto* q = reinterpret_cast<const __m128i*>(origem + 64 * g);
        auto* z = reinterpret_cast<__m128i*>(destino + 64 * g);
        const __m128i a = _mm_loadu_si128(q), b = _mm_loadu_si128(q + 1);
        const __m128i c = _mm_loadu_si128(q + 2), d = _mm_loadu_si128(q + 3);
        _mm_storeu_si128(z, a);
        _mm_storeu_si128(z + 1, b);
        _mm_storeu_si128(z + 2, c);
        _mm_storeu_si128(z + 3, d);
        menores[g] = _mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(c, d));
        maiores[g] = _mm_max_epu8(_mm_max_epu8(a, b), _mm_max_epu8(c, d));
    }
    // Metades de dois grupos lado a lado, depois quartos, até uma casa de 32 bits por grupo.
    const auto juntar = [](const __m128i* v, auto op) {
        __m128i ab = op(_mm_unpacklo_epi64(v[0], v[1]), _mm_unpackhi_epi64(v[0], v[1]));
        __m128i cd = op(_mm_unpacklo_epi64(v[2], v[3]), _mm_unpackhi_epi64(v[2], v[3]));
        ab = op(ab, _mm_shuffle_epi32(ab, _MM_SHUFFLE(2, 3, 0, 1)));
        cd = op(cd, _mm_shuffle_epi32(cd, _MM_SHUFFLE(2, 3, 0, 1)));
        __m128i r = _mm_castps_si128(
            _mm_shuffle_ps(_mm_castsi128_ps(ab), _mm_castsi128_ps(cd), _MM_SHUFFLE(2, 0, 2, 0)));
        r = op(r, _mm_srli_epi32(r, 16));
        return op(r, _mm_srli_epi32(r, 8));  // byte baixo de cada casa de 32 bits
    };
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i mn = _mm_and_si128(juntar(menores, [](__m128i x, __m128i y) { return _mm_min_epu8(x, y); }), byte);
    const __m128i mx = _mm_and_si128(juntar(maiores, [](__m128i x, __m128i y) { return _mm_max_epu8(x, y); }), byte);
    __m128i r = _mm_or_si128(mn, _mm_slli_epi32(mx, 8));  // resumo de cada grupo nos 16 bits baixos
    r = _mm_shufflelo_epi16(r, _MM_SHUFFLE(3, 3, 2, 0));
    r = _mm_shufflehi_epi16(r, _MM_SHUFFLE(3, 3, 2, 0));
    r = _mm_shuffle_epi32(r, _MM_SHUFFLE(3, 3, 2, 0));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(grupos), r);
    std::uint8_t menor = 255, maior = 0;
    for (int g = 0; g < 4; ++g) {
        menor = std::min(menor, static_cast<std::uint8_t>(grupos[g] & 0xFF));
        maior = std::max(maior, static_cast<std::uint8_t>(grupos[g] >> 8));
    }
    return static_cast<std::uint16_t>(menor | (maior << 8));
}

}  // namespace nucleo
