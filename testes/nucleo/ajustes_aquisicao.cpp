/*
 * Pins the binary layout of the acquisition structures: default values, field order, sizes and
 * byte offsets. The settings are viewed as 28 consecutive 32-bit integers, copied in and out with
 * memcpy, so a moved or resized field shows up even if code using names still compiles. The same
 * view lets the equality test disturb one integer at a time. The offset table then checks how
 * settings, events and channel rings sit inside the larger memory block.
 */
#include "nucleo/ajustes_aquisicao.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace nucleo;

namespace {

// The 28 integers take 112 bytes, which must equal the structure's size because memcpy copies
// sizeof a; change both together.
std::vector<std::int32_t> inteiros(const AjustesAquisicao& a) {
    std::vector<std::int32_t> v(28);
    std::memcpy(v.data(), &a, sizeof a);
    return v;
}

}  // namespace

// The first 16 values are four channels of four integers each; the shared settings follow.
TEST(AjustesAquisicao, PadraoSaoOs28InteirosNaOrdem) {
    const std::vector<std::int32_t> esperado = {0, 7, 127, 0, 0, 7, 127, 0, 0, 7, 127, 0, 0, 7, 127, 0,
                                                16, 1, 0, 228, 0, 4096, 1, 128, 0, 0, 50, 0};
    EXPECT_EQ(inteiros(AjustesAquisicao{}), esperado);
}

// Each round starts from fresh defaults and changes a single integer, so a field left out of the
// comparison fails with its index. Indexes 0 to 15 belong to channel i / 4.
TEST(AjustesAquisicao, IgualdadeComparaTodosOsCampos) {
    const AjustesAquisicao a;
    for (int i = 0; i < 28; ++i) {
        AjustesAquisicao b;
        std::int32_t v[28];
        std::memcpy(v, &b, sizeof b);
        v[i] += 1;
        std::memcpy(&b, v, sizeof b);
        EXPECT_FALSE(a == b) << "inteiro " << i;
    }
    EXPECT_EQ(a, AjustesAquisicao{});
}

TEST(EventoAquisicao, PadraoZeradoComAjustesPadrao) {
    const EventoAquisicao e;
    EXPECT_EQ(e.posicao, 0u);
    EXPECT_EQ(e.valor, 0.0);
    EXPECT_EQ(e.instante, 0.0);
    EXPECT_EQ(e.tipo, TipoEvento::inicio);
    EXPECT_EQ(e.reservado, 0);
    EXPECT_EQ(e.ajustes, AjustesAquisicao{});
}

// The figures chain together: event 255 starts at 376 + 255 × 144 = 37096, and 144 bytes later, at
// 37240, CH1 begins. Each ring takes 8388608 bytes, so CH4 ends exactly at the total.
TEST(MemoriaAquisicao, Deslocamentos) {
    struct Campo {
        const char* nome;
        std::size_t deslocamento;
        std::size_t esperado;
    };
    const Campo campos[] = {
        {"canais[1]", offsetof(AjustesAquisicao, canais) + sizeof(CanalAquisicao), 16},
        {"canais[3]", offsetof(AjustesAquisicao, canais) + 3 * sizeof(CanalAquisicao), 48},
        {"baseTempo", offsetof(AjustesAquisicao, baseTempo), 64},
        {"fotosPorSegundo", offsetof(AjustesAquisicao, fotosPorSegundo), 108},
        {"evento.tipo", offsetof(EventoAquisicao, tipo), 24},
        {"evento.ajustes", offsetof(EventoAquisicao, ajustes), 32},
        {"seqAjustes", offsetof(MemoriaAquisicao, seqAjustes), 8},
        {"ajustes", offsetof(MemoriaAquisicao, ajustes), 16},
        {"sair", offsetof(MemoriaAquisicao, sair), 128},
        {"estado", offsetof(MemoriaAquisicao, estado), 136},
        {"pulso", offsetof(MemoriaAquisicao, pulso), 140},
        {"numEventos", offsetof(MemoriaAquisicao, numEventos), 152},
        {"seqMensagem", offsetof(MemoriaAquisicao, seqMensagem), 156},
        {"mensagem", offsetof(MemoriaAquisicao, mensagem), 164},
        {"totalAmostras", offsetof(MemoriaAquisicao, totalAmostras), 368},
        {"eventos", offsetof(MemoriaAquisicao, eventos), 376},
        {"eventos[255]", offsetof(MemoriaAquisicao, eventos) + 255 * sizeof(EventoAquisicao), 37096},
        {"CH1", offsetof(MemoriaAquisicao, aneis), 37240},
        {"CH2", offsetof(MemoriaAquisicao, aneis) + sizeof(MemoriaAquisicao::aneis[0]), 8425848},
        {"CH3", offsetof(MemoriaAquisicao, aneis) + 2 * sizeof(MemoriaAquisicao::aneis[0]), 16814456},
        {"CH4", offsetof(MemoriaAquisicao, aneis) + 3 * sizeof(MemoriaAquisicao::aneis[0]), 25203064},
        {"total", sizeof(MemoriaAquisicao), 33591672},
    };
    for (const Campo& c : campos) EXPECT_EQ(c.deslocamento, c.esperado) << c.nome;
    EXPECT_EQ(sizeof(EventoAquisicao), 144u);
    EXPECT_EQ(sizeof(AjustesAquisicao), 112u);
}
