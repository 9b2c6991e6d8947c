/*
 * Exercises a block of shared memory that carries settings one way and status the other, using
 * zeroed blocks on the heap instead of a real mapping. Settings and message text each have their
 * own sequence counter: a finished write leaves it even, and an odd value means a copy is under
 * way, so the reader refuses the data. The single-threaded tests set those counters by hand to
 * freeze a write halfway. The two threaded ones run a writer against a reader and use values whose
 * consistency can be judged from the copy alone.
 */
#include "nucleo/protocolo_memoria.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "plataforma/atomico.h"

using namespace nucleo;

namespace {

// Como a memória recém-criada: tudo zero.
std::unique_ptr<MemoriaAquisicao> memoriaZerada() {
    // make_unique runs any default member initialisers, so the memset has to come after it to
    // bring every byte back to zero.
    auto m = std::make_unique<MemoriaAquisicao>();
    std::memset(static_cast<void*>(m.get()), 0, sizeof *m);
    return m;
}

AjustesAquisicao todosIguais(std::int32_t v) {
    AjustesAquisicao a;
    // 28 values of 4 bytes make 112 bytes. The memcpy takes its length from the struct, so a
    // struct that outgrows 112 bytes would read past the end of p; change both helpers together
    // with it.
    std::int32_t p[28];
    for (std::int32_t& x : p) x = v;
    std::memcpy(&a, p, sizeof a);
    return a;
}

bool uniforme(const AjustesAquisicao& a) {
    // Here a struct smaller than 112 bytes would leave the tail of p unset and make the comparison
    // meaningless.
    std::int32_t p[28];
    std::memcpy(p, &a, sizeof a);
    for (std::int32_t x : p)
        if (x != p[0]) return false;
    return true;
}

bool utf8Valido(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so 2 bytes; 0xE2 >> 4 is
        // 14, so 3; 0xF0 >> 3 is 30, so 4. A stray continuation byte such as 0x80 matches none and
        // yields 0, which rejects the text.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace

TEST(ProtocoloMemoria, AssinaturaEVersao) {
    auto m = memoriaZerada();
    std::string erro;
    EXPECT_FALSE(conferirMemoria(*m, erro));
    iniciarMemoria(*m);
    // Comparing raw bytes pins the layout and the byte order as well: four letters, then 5 with
    // its lowest byte first.
    EXPECT_EQ(std::memcmp(m.get(), "VTL1\x05\0\0\0", 8), 0);
    EXPECT_TRUE(conferirMemoria(*m, erro)) << erro;
    m->versao = 4;
    EXPECT_FALSE(conferirMemoria(*m, erro));
    EXPECT_EQ(erro, "versão da memória compartilhada incompatível");
}

TEST(ProtocoloMemoria, AjustesSoSaoAplicadosDepoisDaPrimeiraGravacaoEQuandoMudam) {
    auto m = memoriaZerada();
    std::uint32_t aplicada = 0;
    AjustesAquisicao aplicados;
    EXPECT_FALSE(ajustesNovos(*m, aplicada, aplicados));  // sequência 0: nada gravado

    gravarAjustes(*m, AjustesAquisicao{});
    EXPECT_EQ(m->seqAjustes, 2u);
    EXPECT_TRUE(ajustesNovos(*m, aplicada, aplicados));  // o primeiro vale mesmo igual ao padrão
    EXPECT_EQ(aplicada, 2u);
    EXPECT_FALSE(ajustesNovos(*m, aplicada, aplicados));

    gravarAjustes(*m, AjustesAquisicao{});  // regravação igual: só avança a sequência
    EXPECT_FALSE(ajustesNovos(*m, aplicada, aplicados));
    // The applied sequence moves on to 4 even though the call returned false, so an identical
    // rewrite is not examined again.
    EXPECT_EQ(aplicada, 4u);

    AjustesAquisicao outro;
    outro.baseTempo = 21;
    gravarAjustes(*m, outro);
    EXPECT_TRUE(ajustesNovos(*m, aplicada, aplicados));
    EXPECT_EQ(aplicados, outro);
}

TEST(ProtocoloMemoria, LeitorRecusaSequenciaImpar) {
    auto m = memoriaZerada();
    gravarAjustes(*m, todosIguais(3));
    m->seqAjustes = 3;  // escritor parado no meio de uma cópia
    AjustesAquisicao a;
    std::uint32_t seq = 0;
    EXPECT_FALSE(lerAjustes(*m, a, seq));
    // A refused read leaves the caller's object untouched, here still at its defaults.
    EXPECT_EQ(a, AjustesAquisicao{});
    m->seqAjustes = 4;
    EXPECT_TRUE(lerAjustes(*m, a, seq));
    EXPECT_EQ(seq, 4u);
    EXPECT_EQ(a, todosIguais(3));
}

// Duas threads martelando o mesmo bloco: nenhuma leitura rasgada é aceita.
TEST(ProtocoloMemoria, AjustesSemLeituraRasgada) {
    auto m = memoriaZerada();
    std::atomic<bool> fim{false};
    std::atomic<long> aceitas{0};
    std::thread escritor([&] {
        // Runs for at least 100000 writes and until the reader has accepted 1000 copies, so a
        // reader that starts late still gets tested. All fields carry the same k, so a mix of two
        // writes shows up as unequal values.
        for (std::int32_t k = 1; k <= 100000 || aceitas < 1000; ++k) gravarAjustes(*m, todosIguais(k));
        fim = true;
    });
    long rasgadas = 0;
    std::int32_t ultimo = 0;
    bool voltou = false;
    while (!fim) {
        AjustesAquisicao a;
        std::uint32_t seq = 0;
        // Sequence 0 means nothing has been written yet; those zeros would look uniform and
        // inflate the count.
        if (!lerAjustes(*m, a, seq) || seq == 0) continue;
        ++aceitas;
        if (!uniforme(a)) ++rasgadas;
        // k only grows, so a smaller value than the last one would mean an older write came back.
        if (a.baseTempo < ultimo) voltou = true;
        ultimo = a.baseTempo;
    }
    escritor.join();
    EXPECT_GT(aceitas.load(), 0);
    EXPECT_EQ(rasgadas, 0);
    EXPECT_FALSE(voltou);
}

TEST(ProtocoloMemoria, MensagemSemLeituraRasgada) {
    auto m = memoriaZerada();
    std::atomic<bool> fim{false};
    std::atomic<long> aceitas{0};
    std::thread escritor([&] {
        for (int k = 0; k < 100000 || aceitas < 1000; ++k) {
            // Lengths run from 10 to 199 and the letter follows from the length: 10 gives 'k', 199
            // gives 'r'. The reader can thus rebuild the expected text from the size alone.
            const std::size_t n = 10 + k % 190;
            publicarSituacao(*m, SituacaoAquisicao::adquirindo, std::string(n, char('a' + n % 26)));
        }
        fim = true;
    });
    long rasgadas = 0;
    while (!fim) {
        const EstadoAquisicao e = lerSituacao(*m);
        if (e.mensagem.empty()) continue;
        ++aceitas;
        const std::size_t n = e.mensagem.size();
        if (e.mensagem != std::string(n, char('a' + n % 26))) ++rasgadas;
    }
    escritor.join();
    EXPECT_GT(aceitas.load(), 0);
    EXPECT_EQ(rasgadas, 0);
}

TEST(ProtocoloMemoria, CorteDaMensagemNaoParteCaractere) {
    struct Caso {
        std::string texto;
        std::size_t esperado;
    };
    const std::string a198(198, 'a'), a197(197, 'a');
    // The limit is 199 bytes. With 197 letters, "€" would end at byte 200, so the cut falls back
    // to 197 and the "x" after it is not pulled forward; 195 letters plus a 4-byte character end
    // exactly at 199.
    const Caso casos[] = {
        {std::string(199, 'a'), 199},
        {std::string(250, 'a'), 199},
        {a198 + "é", 198},              // "é" ocuparia os bytes 198 e 199
        {a197 + "é", 199},              // cabe inteiro
        {a198 + "€", 198},              // 3 bytes
        {a197 + "€" + "x", 197},
        {std::string(196, 'a') + "\xF0\x9F\x94\x8B", 196},  // 4 bytes
        {std::string(195, 'a') + "\xF0\x9F\x94\x8B", 199},
    };
    for (const Caso& c : casos) {
        const std::string_view r = cortarMensagem(c.texto);
        EXPECT_EQ(r.size(), c.esperado) << c.texto.size();
        EXPECT_TRUE(utf8Valido(r));
    }
}

TEST(ProtocoloMemoria, SituacaoGravaTextoSoQuandoMuda) {
    auto m = memoriaZerada();
    std::string longa;
    while (longa.size() < 300) longa += "Medição ";
    publicarSituacao(*m, SituacaoAquisicao::erro, longa);
    EXPECT_EQ(m->seqMensagem, 2u);
    // The 300-byte text is stored cut, so it must be compared in its cut form; otherwise it would
    // look new each time and the sequence would rise. The state is still updated.
    publicarSituacao(*m, SituacaoAquisicao::procurando, longa);
    EXPECT_EQ(m->seqMensagem, 2u);
    EXPECT_EQ(m->estado, 1);

    m->quedas = 3;
    m->perdas = 5;
    const EstadoAquisicao e = lerSituacao(*m);
    EXPECT_EQ(e.estado, SituacaoAquisicao::procurando);
    EXPECT_LE(e.mensagem.size(), 199u);
    EXPECT_TRUE(utf8Valido(e.mensagem));
    EXPECT_EQ(longa.compare(0, e.mensagem.size(), e.mensagem), 0);
    EXPECT_EQ(e.quedas, 3);
    EXPECT_EQ(e.perdas, 5);

    publicarSituacao(*m, SituacaoAquisicao::parado, "");
    EXPECT_EQ(m->seqMensagem, 4u);
    EXPECT_EQ(lerSituacao(*m).mensagem, "");
}

TEST(ProtocoloMemoria, TextoSemNulFinalEhTruncado) {
    auto m = memoriaZerada();
    std::memset(m->mensagem, 'x', tamanhoMensagem);
    // With no terminator in the field, the reader has to stop by itself at 199.
    EXPECT_EQ(lerSituacao(*m).mensagem, std::string(199, 'x'));
    m->seqMensagem = 1;  // escrita nunca concluída
    EXPECT_EQ(lerSituacao(*m).mensagem, "");
}
