/*
 * Creates, opens and removes named shared memory, checking both through the objects and through
 * the name left in the system. Whoever creates a block owns its name, and closing a reader leaves
 * it in place. Names carry this process's id so that parallel runs don't collide. The orphan sweep
 * relies on an id placed right after the prefix to decide whether a block still has a living
 * owner.
 */
#include "plataforma/memoria_compartilhada.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "plataforma/processo.h"

using namespace plataforma;

namespace {

std::string nomeDeTeste(const std::string& sufixo) {
    return "ondaris-teste-" + std::to_string(idDoProcesso()) + "-" + sufixo;
}

// Id de um processo que já terminou.
int pidMorto() {
    // Waiting collects the child, so its id no longer belongs even to a zombie when it is
    // returned. The system could reuse the number later, so use it soon.
    Processo p;
    std::string erro;
    EXPECT_TRUE(p.iniciar("/bin/true", {}, erro)) << erro;
    const int pid = p.pid();
    EXPECT_TRUE(p.esperar(5000));
    return pid;
}

}  // namespace

TEST(MemoriaCompartilhada, CriadaExclusivaZeradaSoDoUsuarioERemovidaAoFechar) {
    const std::string nome = nomeDeTeste("a");
    std::string erro;
    {
        MemoriaCompartilhada m;
        ASSERT_EQ(m.criar(nome, 1 << 20, erro), Criacao::criada) << erro;
        ASSERT_TRUE(m.aberta());
        EXPECT_EQ(m.tamanho(), 1u << 20);
        const auto* bytes = static_cast<const unsigned char*>(m.dados());
        EXPECT_EQ(bytes[0], 0);
        EXPECT_EQ(bytes[(1 << 20) - 1], 0);
        EXPECT_TRUE(memoriaExiste(nome));
        // On Linux the block appears as a file under /dev/shm, which lets its mode be read:
        // exactly 0600.
        const auto perm = std::filesystem::status("/dev/shm/" + nome).permissions();
        EXPECT_EQ(perm, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

        MemoriaCompartilhada outra;
        // A second create must report the existing name rather than attach to it, and leave the
        // object closed.
        EXPECT_EQ(outra.criar(nome, 4096, erro), Criacao::jaExiste);
        EXPECT_FALSE(outra.aberta());

        // Quem abre vê os mesmos bytes; fechar quem abriu não remove o nome.
        MemoriaCompartilhada leitor;
        ASSERT_TRUE(leitor.abrir(nome, 1 << 20, erro)) << erro;
        static_cast<char*>(m.dados())[123] = 'x';
        EXPECT_EQ(static_cast<const char*>(leitor.dados())[123], 'x');
        leitor.fechar();
        EXPECT_TRUE(memoriaExiste(nome));

        // The block holds 1048576 bytes, and asking for 1048577 is refused instead of mapping past
        // the end.
        EXPECT_FALSE(leitor.abrir(nome, (1 << 20) + 1, erro));
        EXPECT_EQ(erro, "memória compartilhada menor que o esperado");
    }
    EXPECT_FALSE(memoriaExiste(nome));
}

TEST(MemoriaCompartilhada, NomesInvalidosEAusentes) {
    MemoriaCompartilhada m;
    std::string erro;
    for (const char* nome : {"", "a/b", "../x", "com espaço"}) {
        // Empty names, slashes and spaces are refused with their own message, unlike the system
        // error given for a valid but absent name.
        EXPECT_EQ(m.criar(nome, 4096, erro), Criacao::falhou) << nome;
        EXPECT_EQ(erro, "nome de memória inválido");
    }
    EXPECT_FALSE(m.abrir(nomeDeTeste("inexistente"), 4096, erro));
    EXPECT_EQ(erro, "shm_open: não encontrado");
}

TEST(MemoriaCompartilhada, RemoveSoAsSobrasDeProcessosQueNaoExistemMais) {
    const std::string prefixo = "ondaris-orfa-" + std::to_string(idDoProcesso()) + "-";
    const std::string morta = prefixo + std::to_string(pidMorto()) + "-77";
    const std::string viva = prefixo + "1-77";  // o processo 1 sempre existe
    const std::string minha = prefixo + std::to_string(idDoProcesso()) + "-77";
    const std::string estranha = prefixo + "abc";
    std::string erro;
    // All four objects stay open during the sweep, so what decides is the id in the name, not
    // whether the memory is in use.
    MemoriaCompartilhada a, b, c, d;
    ASSERT_EQ(a.criar(morta, 4096, erro), Criacao::criada) << erro;
    ASSERT_EQ(b.criar(viva, 4096, erro), Criacao::criada) << erro;
    ASSERT_EQ(c.criar(minha, 4096, erro), Criacao::criada) << erro;
    ASSERT_EQ(d.criar(estranha, 4096, erro), Criacao::criada) << erro;

    // Just the dead id goes. Process 1 and this process exist, and "abc" isn't an id, so that name
    // is left alone.
    EXPECT_EQ(removerMemoriasOrfas(prefixo), 1);
    EXPECT_FALSE(memoriaExiste(morta));
    EXPECT_TRUE(memoriaExiste(viva));
    EXPECT_TRUE(memoriaExiste(minha));
    EXPECT_TRUE(memoriaExiste(estranha));
}
