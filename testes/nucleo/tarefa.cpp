/*
 * Takes a background job through its whole cycle: the job arrives as a future or a callable,
 * esperar blocks until it ends, and colher hands back a Colheita saying whether it finished,
 * whether its value counts, and the failure text. The generation given at the start must match the
 * one given to colher. Replacing a running job leaves the old one in a list that is counted until
 * it ends.
 */
#include "nucleo/tarefa.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

TEST(Tarefa, ColheSoQuandoTerminaEDescartaAGeracaoVelha) {
    std::promise<int> resultado;
    nucleo::Tarefa<int> t(resultado.get_future(), 3);
    EXPECT_TRUE(t.pendente());
    EXPECT_FALSE(t.pronta());
    EXPECT_FALSE(t.colher(3).terminou);  // ainda roda: nada muda, nada espera
    EXPECT_TRUE(t.pendente());
    resultado.set_value(7);
    // Started as generation 3 but collected as 4: the job counts as finished, its 7 is not valid,
    // and the holder is free again.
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

    // Deferred launch runs the lambda only once something waits on it.
    t = std::async(std::launch::deferred, []() -> std::string { throw std::runtime_error("x"); });
    t.esperar();
    c = t.colher();
    EXPECT_EQ(c.falha, "erro inesperado");
    EXPECT_TRUE(c.valor.empty());
}

}  // namespace

namespace {

TEST(Tarefa, SubstituirNaoEsperaAAnteriorEDescartaOResultadoDela) {
    std::promise<void> solta;
    std::shared_future<void> soltar = solta.get_future().share();
    nucleo::Tarefa<int> t;
    t.iniciar([soltar] {
        soltar.wait();
        return 1;
    });
    // Se substituir esperasse a anterior, esta chamada ficaria presa até soltar.
    auto troca = std::async(std::launch::async, [&t] { t.substituir([] { return 2; }); });
    ASSERT_EQ(troca.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(t.abandonadas(), 1u);
    t.esperar();
    const nucleo::Colheita<int> c = t.colher();
    EXPECT_TRUE(c.valeu);
    EXPECT_EQ(c.valor, 2);
    EXPECT_EQ(t.abandonadas(), 1u);  // a anterior ainda roda: fica na lista
    solta.set_value();
    // Sleeps at most 2000 x 5 ms = 10 s, since the freed thread ends in its own time.
    for (int i = 0; i < 2000 && t.abandonadas() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        t.colher();
    }
    EXPECT_EQ(t.abandonadas(), 0u);
    EXPECT_FALSE(t.pendente());
}

}  // namespace
