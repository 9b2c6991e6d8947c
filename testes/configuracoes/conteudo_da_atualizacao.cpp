// Os textos e botões da janela de atualização em cada estado, e o bloqueio de instalar.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "configuracoes/conteudo_da_atualizacao.h"

namespace {

using tela::ParteDaAtualizacao;
namespace estado = tela::atualizacao;

// Feeds hand-made updater snapshots to conteudoDaAtualizacao and checks what the window would
// show: which part, its texts and buttons, the progress and the lock on installing. No window,
// server or thread takes part. This helper fills the byte counts and the installer path whatever
// the state, so a value that leaks into the wrong state would be seen; the tests then change only
// the fields that matter to them.
tela::EstadoAtualizacao instantaneo(std::int32_t e, std::string erro = "", std::string versaoRemota = "1.26.0") {
    tela::EstadoAtualizacao s;
    s.estado = e;
    s.versaoRemota = std::move(versaoRemota);
    s.erro = std::move(erro);
    s.baixados = 12'345'678;
    s.total = 48'250'000;
    s.caminhoInstalador = "/tmp/x.run";
    return s;
}

TEST(ConteudoDaAtualizacao, CadaEstadoComOsSeusTextosEBotoes) {
    struct Caso {
        tela::EstadoAtualizacao estado;
        ParteDaAtualizacao parte;
        std::string texto;
        bool erro;
        std::string botao;
        std::string aoLado;
    };
    // The two falhou entries differ only in versaoRemota. Without a version the query itself
    // failed and there is nothing to offer; with one the download failed, so the offer stays, with
    // the reason and "Tentar de novo".
    const Caso casos[] = {
        {instantaneo(estado::parado), ParteDaAtualizacao::nada, "", false, "", ""},
        {instantaneo(estado::procurando), ParteDaAtualizacao::nada, "", false, "", ""},
        {instantaneo(estado::emDia), ParteDaAtualizacao::nada, "", false, "", ""},
        {instantaneo(estado::falhou, "cancelado", ""), ParteDaAtualizacao::nada, "", false, "", ""},
        {instantaneo(estado::haVersaoNova), ParteDaAtualizacao::oferta,
         "O instalador tem 48.2 MB. Você pode continuar usando o programa enquanto baixa.", false,
         "Baixar a atualização", "Agora não"},
        {instantaneo(estado::falhou, "cancelado"), ParteDaAtualizacao::oferta, "Não deu certo: cancelado", true,
         "Tentar de novo", "Agora não"},
        {instantaneo(estado::baixando), ParteDaAtualizacao::progresso, "", false, "Cancelar o download", ""},
        {instantaneo(estado::instaladorPronto), ParteDaAtualizacao::pronto,
         "Download conferido (tamanho e SHA-256 iguais aos do servidor).", false, "Instalar agora", "Depois"},
    };
    for (const Caso& c : casos) {
        const tela::ConteudoDaAtualizacao v = tela::conteudoDaAtualizacao(c.estado, "1.25.1", false);
        // The state number alone would not tell the two falhou cases apart, so the version goes
        // along.
        const std::string onde = std::to_string(c.estado.estado) + " " + c.estado.versaoRemota;
        EXPECT_EQ(v.parte, c.parte) << onde;
        EXPECT_EQ(v.texto, c.texto) << onde;
        EXPECT_EQ(v.textoDeErro, c.erro) << onde;
        EXPECT_EQ(v.botao, c.botao) << onde;
        EXPECT_EQ(v.botaoAoLado, c.aoLado) << onde;
        // With no recording in progress, no state locks the install button.
        EXPECT_FALSE(v.instalarBloqueado) << onde;
    }
    const tela::ConteudoDaAtualizacao v = tela::conteudoDaAtualizacao(instantaneo(estado::baixando), "1.25.1", false);
    EXPECT_EQ(v.titulo, "Versão 1.26.0 disponível");
    EXPECT_EQ(v.versaoEmUso, "Você usa a versão 1.25.1.");
    // A megabyte here is a million bytes: 48,250,000 gives 48.25, shown as 48.2. Counting
    // 1,048,576 bytes each, it would be 46.0.
    EXPECT_EQ(v.progresso, "12.3 de 48.2 MB");
    // About 0.256, computed from the bytes and not from the rounded megabytes.
    EXPECT_FLOAT_EQ(v.fracao, 12'345'678.0f / 48'250'000.0f);
    EXPECT_EQ(tela::conteudoDaAtualizacao(instantaneo(estado::instaladorPronto), "1.25.1", false).nota,
              "Ao instalar, o programa fecha, o instalador da versão nova roda e o Ondaris abre de novo sozinho, "
              "já na versão nova.");
}

TEST(ConteudoDaAtualizacao, SemTotalABarraFicaVaziaEOsMegabytesTemPonto) {
    // O locale de vírgula decimal não muda os megabytes da janela.
    const std::string antes = std::setlocale(LC_ALL, nullptr);
    // The locale belongs to the whole process, which is why the old name was copied into a string
    // first: the pointer setlocale returns may not outlive the next call. Where this locale isn't
    // installed the call changes nothing and the checks still hold.
    std::setlocale(LC_ALL, "pt_BR.UTF-8");
    tela::EstadoAtualizacao e = instantaneo(estado::baixando);
    // A server that gives no size leaves the total at 0, and dividing by it would not give a
    // usable fraction.
    e.total = 0;
    e.baixados = 1'550'000;
    const tela::ConteudoDaAtualizacao v = tela::conteudoDaAtualizacao(e, "1.25.1", false);
    EXPECT_EQ(v.fracao, 0.0f);
    // 1,550,000 bytes are 1.55 and round up to 1.6, with a point in spite of the comma locale.
    EXPECT_EQ(v.progresso, "1.6 de 0.0 MB");
    EXPECT_EQ(tela::megabytes(0), "0.0");
    // 1234.56789 rounds to one decimal, with no thousands separator.
    EXPECT_EQ(tela::megabytes(1'234'567'890), "1234.6");
    // Put back so that later tests in the same process don't run with the comma.
    std::setlocale(LC_ALL, antes.c_str());
}

TEST(ConteudoDaAtualizacao, InstalarBloqueadoComADicaEOAviso) {
    const tela::ConteudoDaAtualizacao livre = tela::conteudoDaAtualizacao(instantaneo(estado::instaladorPronto), "1.25.1", false);
    // The hint and the warning stay empty while installing is allowed, so they can't appear next
    // to a free button.
    EXPECT_TRUE(livre.dicaBloqueado.empty());
    EXPECT_TRUE(livre.avisoBloqueado.empty());
    // The last argument says that a recording is in progress; the snapshot is the same as above,
    // so it alone causes the lock.
    const tela::ConteudoDaAtualizacao v = tela::conteudoDaAtualizacao(instantaneo(estado::instaladorPronto), "1.25.1", true);
    EXPECT_TRUE(v.instalarBloqueado);
    EXPECT_EQ(v.dicaBloqueado, "Termine a gravação antes de instalar");
    EXPECT_EQ(v.avisoBloqueado, "Há uma gravação em andamento: termine antes de instalar.");
    // O bloqueio só vale para instalar.
    EXPECT_FALSE(tela::conteudoDaAtualizacao(instantaneo(estado::haVersaoNova), "1.25.1", true).instalarBloqueado);
}

TEST(ConteudoDaAtualizacao, FraseQuandoNenhumaNovidadeFoiDesenhada) {
    // novidades is empty in this snapshot, which means the notes never came from the server.
    tela::EstadoAtualizacao e = instantaneo(estado::haVersaoNova);
    EXPECT_EQ(tela::conteudoDaAtualizacao(e, "1.25.1", false).semNovidades,
              "As novidades desta versão não vieram do servidor. Depois de instalar, elas aparecem na tela de "
              "novidades.");
    // Now the notes did come, but their only entry, 1.20.0, is older than the 1.25.1 in use, so
    // none is drawn and the phrase is another one.
    e.novidades = "## 1.20.0 (01/01/2026)\n- Velho\n";
    EXPECT_EQ(tela::conteudoDaAtualizacao(e, "1.25.1", false).semNovidades, "Nenhuma novidade registrada.");
}

}  // namespace
