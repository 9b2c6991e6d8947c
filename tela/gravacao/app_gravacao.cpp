// A gravação longa em curso: começar e parar, a supervisão de cada tique, as marcas
// espelhadas na nota da gravação e as marcas de falha do vigia.
#include <imgui.h>

#include "tela/app.h"
#include "tela/gravacao/controle_da_gravacao.h"
#include "tela/gravacao/marcas_da_gravacao.h"
#include "tela/nomes_de_arquivo.h"
#include "veiculos/anotacao.h"

namespace tela {

// A stopped recorder stays allocated so that its final state can still be read, hence both tests.
bool App::gravandoEmDisco() const { return gravador && !gravador->parado(); }

void App::alternarGravacao() {
    if (gravandoEmDisco()) {
        pararGravacao("");
        return;
    }
    const std::string recusa =
        recusaDeGravar(historicoDoArquivo != nullptr, modoRapido, indiceEmCarga != nullptr, gravador.get());
    if (!recusa.empty()) {
        mensagem(recusa, true);
        return;
    }
    // Gives the previous recorder a last step, so its marks are merged and a finished state is
    // reported before it is replaced.
    passoGravacao();
    if (!rodando) rodar(true);
    // Pending marks must reach the old folder before the list is cleared and the recorder
    // destroyed.
    salvarMarcasDaGravacaoEmCurso();
    marcasDaGravacao.clear();
    // Destroys the old recorder before the new one is built; the assignment alone would have both
    // alive for a moment.
    gravador.reset();
    gravador = std::make_unique<Gravador>(
        pastaDaGravacaoNova(opcoes.pastaDeGravacoes, sinalSimulado, dataHoraAgora(), perfil.nome),
        configDaGravacao(sinalSimulado, veiculoEmUso, opcoes.segundosPorParte));
    gravador->alimentar(*historico, perfil);
    perfilDaGravacao = perfil;
    mensagemFinalDada = false;
    acordado.pedir();
    mensagem("Gravando em disco", false);
}

// The last feed uses perfilDaGravacao because a profile change may be what caused the stop. The
// reason is kept until passoGravacao sees that the recorder has finished and builds the final
// message.
void App::pararGravacao(const std::string& motivo) {
    if (!gravandoEmDisco()) return;
    gravador->alimentar(*historico, perfilDaGravacao);
    gravador->parar();
    motivoDaParada = motivo;
    acordado.soltar();
}

void App::passoGravacao() {
    if (gravandoEmDisco()) {
        // Checked before feeding, so nothing is fed with a profile that no longer matches. An
        // error from the recorder itself stops the recording by the same path.
        std::string motivo = motivoDeParar(perfil, perfilDaGravacao, historicoDoArquivo != nullptr, rodando);
        if (motivo.empty()) {
            gravador->alimentar(*historico, perfil);
            motivo = gravador->estado().erro;
        }
        if (!motivo.empty()) pararGravacao(motivo);
    }
    if (gravador) {
        mesclarMarcasDaGravacao();
        const EstadoGravacao e = gravador->estado();
        // The state stays finished on later ticks; the flag keeps the message from repeating.
        if (e.terminou && !mensagemFinalDada) {
            mensagemFinalDada = true;
            const MensagemDaGravacao m = mensagemFinal(e, motivoDaParada);
            mensagem(m.texto, m.erro);
        }
    }
    if (tarefaCarga.pronta()) instalarCarga();
}

void App::mesclarMarcasDaGravacao() {
    // With a file open the live history is not the one in view, so its marks are not merged.
    if (!gravador || historicoDoArquivo) return;
    if (mesclarMarcas(marcasDaGravacao, marcas, historico->primeiro(), *gravador)) marcasDaGravacaoAlteradas = true;
    // Enquanto o texto de uma marca é digitado a nota espera.
    const bool digitando = ImGui::GetCurrentContext() && ImGui::IsAnyItemActive();
    if (!digitando) salvarMarcasDaGravacaoEmCurso();
}

void App::salvarMarcasDaGravacaoEmCurso() {
    if (!marcasDaGravacaoAlteradas || !gravador) return;
    // Cleared before writing, so a failure is reported once and not on every tick; the next
    // changed mark tries again.
    marcasDaGravacaoAlteradas = false;
    const std::filesystem::path caminho = gravador->pasta() / "gravacao";
    // Reads the existing note first, so that replacing the marks keeps its other fields.
    nucleo::Anotacao nota = nucleo::lerAnotacao(caminho);
    nota.marcas = marcasParaANota(marcasDaGravacao);
    std::string erro;
    if (!nucleo::salvarAnotacao(caminho, nota, erro)) mensagem("As marcas da gravação NÃO foram salvas: " + erro, true);
}

void App::marcarFalhaNaGravacao(std::uint64_t amostra, const std::string& texto) {
    if (gravandoEmDisco()) marcarFalha(marcas, *historico, amostra, texto);
}

}  // namespace tela
