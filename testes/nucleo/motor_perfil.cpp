/*
 * Checks how an engine profile turns user-typed text into a firing order and firing angles, and
 * how those become labelled marks on a cycle. The first tests work on profiles filled in directly,
 * including incomplete or out-of-range ones, where the effective values replace what is stored.
 * The text readers come next: they return success or failure, and fill the output list or an error
 * message in Portuguese that must match exactly. The last tests cover the built-in engine models
 * and the marks folded onto 360 or 720 degrees.
 */
#include "nucleo/motor_perfil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using nucleo::MotorPerfil;

TEST(MotorPerfil, OrdemEAngulosEmUso) {
    MotorPerfil motor;
    EXPECT_EQ(motor.ordemEfetiva(), (std::vector<int>{1, 2, 3, 4}));
    // Without angles of its own the profile spreads the firings evenly over 720 degrees: 720 / 4 =
    // 180 between neighbours.
    EXPECT_EQ(motor.angulosEfetivos(), (std::vector<double>{0, 180, 360, 540}));
    EXPECT_TRUE(motor.angulosUniformes());

    motor.ordem = {1, 3, 4};  // três números para quatro cilindros: ignorada
    EXPECT_EQ(motor.ordemEfetiva(), (std::vector<int>{1, 2, 3, 4}));

    // The effective cylinder count is held between 1 and 12, so 14 yields twelve entries and 0,
    // further down, still yields one. The effective lists are therefore not empty for these
    // counts.
    motor.cilindros = 14;
    motor.ordem.clear();
    EXPECT_EQ(motor.ordemEfetiva(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    motor.cilindros = 0;
    EXPECT_EQ(motor.ordemEfetiva(), (std::vector<int>{1}));
    EXPECT_EQ(motor.angulosEfetivos(), (std::vector<double>{0}));
}

TEST(MotorPerfil, EspacamentoUniformeComMeioGrau) {
    MotorPerfil motor;
    // The last angle is 0.4 degrees away from the even 540 and still counts as uniform; 540.6 is
    // 0.6 away and does not.
    motor.angulos = {0, 180, 360, 540.4};
    EXPECT_TRUE(motor.angulosUniformes());
    motor.angulos = {0, 180, 360, 540.6};
    EXPECT_FALSE(motor.angulosUniformes());
}

TEST(MotorPerfil, LerNumeros) {
    bool ok = false;
    EXPECT_EQ(nucleo::lerNumeros("1\t2 3,4-5/6;7", ok), (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(ok);
    // The list is filled even when ok turns false, so a caller has to look at ok. A second dot
    // drops the rest of that number, a lone dot reads as 0, and a stray letter vanishes so that
    // 1x2 joins into 12.
    EXPECT_EQ(nucleo::lerNumeros("1.2.3", ok), (std::vector<double>{1.2}));
    EXPECT_FALSE(ok);
    EXPECT_EQ(nucleo::lerNumeros("1-.-2", ok), (std::vector<double>{1, 0, 2}));
    EXPECT_FALSE(ok);
    EXPECT_EQ(nucleo::lerNumeros("1x2", ok), (std::vector<double>{12}));
    EXPECT_FALSE(ok);
}

TEST(MotorPerfil, OrdemAceita) {
    // Repeated or trailing separators add no empty entry, so the count still comes to four.
    for (const char* texto : {"1-3-4-2", "1 3 4 2", "1,3,4,2", "1/3/4/2", "1-3-4-2-", "1-3--4-2"}) {
        std::vector<int> ordem;
        std::string erro;
        EXPECT_TRUE(nucleo::lerOrdem(texto, 4, ordem, erro)) << texto;
        EXPECT_EQ(ordem, (std::vector<int>{1, 3, 4, 2})) << texto;
    }
    // Empty text is valid and clears the previous list, which brings back the default order.
    std::vector<int> ordem{1, 2};
    std::string erro;
    EXPECT_TRUE(nucleo::lerOrdem("", 4, ordem, erro));
    EXPECT_TRUE(ordem.empty());
}

TEST(MotorPerfil, OrdemRecusadaComMensagem) {
    struct Caso {
        const char* texto;
        int cilindros;
        const char* erro;
    };
    // Format is checked first, then the count, then the numbers from left to right. That is why
    // 1-1-5-2 reports the repeated 1 and not the 5, while 1.5 passes the format check and fails as
    // a cylinder number.
    const Caso casos[] = {
        {"1-3-x-2", 4, "Use só números separados por hífen, por exemplo 1-3-4-2."},
        {"1-3-4", 4, "São 4 cilindros: a ordem precisa de 4 números."},
        {"1-3-5-2", 4, "Cada número vai de 1 a 4."},
        {"1-1-5-2", 4, "O cilindro 1 aparece duas vezes."},
        {"1-3-3-9", 4, "O cilindro 3 aparece duas vezes."},
        {"1.5-3-4-2", 4, "Cada número vai de 1 a 4."},
        {"0-1-2-3-4-5", 6, "Cada número vai de 1 a 6."},
    };
    for (const Caso& caso : casos) {
        // The sentinel values show that a refused text leaves the caller's list as it was.
        std::vector<int> ordem{9, 9};
        std::string erro;
        EXPECT_FALSE(nucleo::lerOrdem(caso.texto, caso.cilindros, ordem, erro)) << caso.texto;
        EXPECT_EQ(erro, caso.erro) << caso.texto;
        EXPECT_EQ(ordem, (std::vector<int>{9, 9})) << "lista tocada em " << caso.texto;
    }
}

TEST(MotorPerfil, Angulos) {
    std::vector<double> angulos;
    std::string erro;
    EXPECT_TRUE(nucleo::lerAngulos("0-270", 2, angulos, erro));
    EXPECT_EQ(angulos, (std::vector<double>{0, 270}));
    EXPECT_TRUE(nucleo::lerAngulos("0-270.5", 2, angulos, erro));
    EXPECT_EQ(nucleo::textoDosAngulos(angulos), "0-270.5");
    EXPECT_TRUE(nucleo::lerAngulos("", 2, angulos, erro));
    EXPECT_TRUE(angulos.empty());

    struct Caso {
        const char* texto;
        const char* erro;
    };
    // Angles must grow strictly and stay below 720, so a repeated 0 and an exact 720 share one
    // message.
    const Caso casos[] = {
        {"0-a", "Use só números separados por hífen, por exemplo 0-270."},
        {"0-90-180", "São 2 cilindros: são 2 ângulos, o primeiro 0."},
        {"90-270", "O primeiro ângulo é 0: é a explosão do primeiro cilindro da ordem."},
        {"0-720", "Os ângulos crescem e ficam abaixo de 720."},
        {"0-0", "Os ângulos crescem e ficam abaixo de 720."},
    };
    for (const Caso& caso : casos) {
        std::vector<double> lidos{1.0};
        EXPECT_FALSE(nucleo::lerAngulos(caso.texto, 2, lidos, erro)) << caso.texto;
        EXPECT_EQ(erro, caso.erro) << caso.texto;
        EXPECT_EQ(lidos, (std::vector<double>{1.0}));
    }
}

TEST(MotorPerfil, Textos) {
    EXPECT_EQ(nucleo::textoDaOrdem({1, 3, 4, 2}), "1-3-4-2");
    EXPECT_EQ(nucleo::textoDaOrdem({}), "");
    EXPECT_EQ(nucleo::textoDosAngulos({0, 22.5, 270}), "0-22.5-270");
    EXPECT_EQ(nucleo::textoDosAngulos({}), "");
}

TEST(MotorPerfil, ModelosConhecidosPassamNasConferencias) {
    const auto& modelos = nucleo::modelosDeMotor();
    // The fixed positions used below depend on this count and on the order of the table; inserting
    // or moving a model means updating them.
    ASSERT_EQ(modelos.size(), 18u);
    EXPECT_EQ(modelos[0].nome, "Monocilíndrico");
    EXPECT_EQ(modelos[17].nome, "V8 Ford 5.0 Coyote (Mustang, F-150)");
    for (const auto& modelo : modelos) {
        const MotorPerfil motor = nucleo::motorDoModelo(modelo);
        EXPECT_EQ(motor.cilindros, modelo.cilindros);
        // Turning the parsed lists back into text must reproduce the table's own text, so its
        // entries have to be written in the form these functions print.
        EXPECT_EQ(nucleo::textoDaOrdem(motor.ordem), modelo.ordem) << modelo.nome;
        EXPECT_EQ(nucleo::textoDosAngulos(motor.angulos), modelo.angulos) << modelo.nome;
    }
    EXPECT_EQ(nucleo::motorDoModelo(modelos[3]).angulos, (std::vector<double>{0, 270}));
}

TEST(MotorPerfil, MarcasDosCilindros) {
    MotorPerfil motor;
    motor.ordem = {1, 3, 4, 2};
    const auto em720 = nucleo::marcasDosCilindros(motor, 720);
    ASSERT_EQ(em720.size(), 4u);
    const double angulos[] = {0, 180, 360, 540};
    const char* rotulos[] = {"1", "3", "4", "2"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(em720[k].angulo, angulos[k]);
        EXPECT_EQ(em720[k].rotulo, rotulos[k]);
    }
    // Over 360 degrees the angles wrap: 360 falls on 0 and 540 on 180. Cylinders landing on the
    // same angle share one mark, with labels joined in firing order, hence 3/2 and not 2/3.
    const auto em360 = nucleo::marcasDosCilindros(motor, 360);
    ASSERT_EQ(em360.size(), 2u);
    EXPECT_EQ(em360[0].angulo, 0);
    EXPECT_EQ(em360[0].rotulo, "1/4");
    EXPECT_EQ(em360[1].angulo, 180);
    EXPECT_EQ(em360[1].rotulo, "3/2");

    MotorPerfil dois;
    dois.cilindros = 2;
    dois.angulos = {0, 360};
    const auto juntas = nucleo::marcasDosCilindros(dois, 360);
    ASSERT_EQ(juntas.size(), 1u);
    EXPECT_EQ(juntas[0].angulo, 0);
    EXPECT_EQ(juntas[0].rotulo, "1/2");
}
