#include "nucleo/tarefa.h"

#include <gtest/gtest.h>

#include <future>
#include <new>
#include <stdexcept>
#include <string>

namespace {

TEST(Tarefa, ColheSoQuandoTerminaEDescartaAGeracaoVelha) {
    std::promise<int> resultado;
    nucleo::Tarefa<int> t(resultado.get_future(), 3);
    EXPECT_TRUE(t.pendente());
    EXPECT_FALSE(t.pronta());
    EXPECT_FALSE(t.colher(3).terminou);  // ainda roda: nada muda, nada espera
    EXPECT_TRUE(t.pendente());
    resultado.set_value(7);
    const nucleo::Colheita<int> velha = t.colher(4);
    EXPECT_TRUE(velha.terminou);
    EXPECT_FALSE(velha.valeu);
    EXPECT_FALSE(t.pendente());

    t.iniciar([] { return 9; }, 5);
    t.esperar();
    EXPECT_EQ(t.geracao(), 5);
    const nucleo::Colheita<int> boa = t.colher(5);
    EXPECT_TRUE(boa.valeu);
    EXPECT_EQ(boa.valor, 9);
    EXPECT_TRUE(boa.falha.empty());
}

TEST(Tarefa, TarefaQueLancaDaFalhaSemRelancar) {
    nucleo::Tarefa<std::string> t;
    t.iniciar([]() -> std::string { throw std::bad_alloc(); });
    t.esperar();
    nucleo::Colheita<std::string> c = t.colher();
    EXPECT_TRUE(c.terminou);
    EXPECT_FALSE(c.valeu);
    EXPECT_EQ(c.falha, "memória insuficiente");

    t = std::async(std::launch::deferred, []() -> std::string { throw std::runtime_error("x"); });
    t.esperar();
    c = t.colher();
    EXPECT_EQ(c.falha, "erro inesperado");
    EXPECT_TRUE(c.valor.empty());
}

}  // namespace
