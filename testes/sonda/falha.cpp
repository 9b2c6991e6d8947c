/*
 * Feeds a made-up crash record to the report writer and compares its printed text, then crashes a
 * child process for real. The second part shows that handling the failure doesn't swallow the
 * signal.
 */
#include "sonda/falha.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>

namespace {

TEST(FalhaSonda, Relatorio) {
    std::uint32_t pilha[48];
    for (std::uint32_t i = 0; i < 48; ++i) pilha[i] = 0xA0000000u + i;
    plataforma::FalhaDoProcesso f;
    f.codigo = SIGSEGV;
    f.baseDoModulo = 0x400000;
    f.endereco = 0x401234;
    f.acesso = 0xDEAD;
    f.modulo = "/opt/x/HTHardDll.so";
    f.baseDoPrograma = 0x10000;
    f.pilha = pilha;
    ::testing::internal::CaptureStdout();
    sonda::relatarFalha(f);
    const std::string texto = ::testing::internal::GetCapturedStdout();

    // Addresses are padded to the pointer width: with 8-byte pointers that is 16 digits, ten zeros
    // before the six written below.
    const std::string base(2 * sizeof(void*) - 6, '0');
    std::string esperado = "FALHA 0x0000000B em /opt/x/HTHardDll.so+0x1234, acesso a 0xDEAD\n"
                           "base do módulo 0x" + base + "400000, sonda 0x" + base + "010000, pilha:\n";
    // 48 words at eight per line make six lines, each word carrying its index in its last two
    // digits.
    for (int i = 0; i < 48; ++i) {
        char palavra[16];
        std::snprintf(palavra, sizeof palavra, "A00000%02X", i);
        esperado += palavra;
        esperado += i % 8 == 7 ? "\n" : " ";
    }
    EXPECT_EQ(texto, esperado);

    f.pilha = nullptr;
    f.modulo = "";
    // With base 0 the offset is the whole address, and a null stack must be accepted.
    f.baseDoModulo = 0;
    ::testing::internal::CaptureStdout();
    sonda::relatarFalha(f);
    EXPECT_EQ(::testing::internal::GetCapturedStdout().substr(0, 33), "FALHA 0x0000000B em +0x401234, ac");
}

void falhar() {
    plataforma::aoFalhar(sonda::relatarFalha);
    // Volatile keeps the compiler from reasoning about the address or dropping the write; address
    // 16 isn't mapped, so it raises SIGSEGV.
    volatile std::uintptr_t invalido = 16;
    *reinterpret_cast<volatile int*>(invalido) = 1;
}

TEST(FalhaSondaDeathTest, ProcessoTerminaPeloSinalDepoisDoRelatorio) {
    // This style runs the test program again for the child instead of continuing in a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(falhar(), ::testing::KilledBySignal(SIGSEGV), "");
}

}  // namespace
