// O painel dos testes guiados à esquerda do gráfico: a lista e as duas etapas de preparo, com
// o estado da App.
#include <imgui.h>

#include "guia/canais_guia.h"
#include "guia/tela_guia.h"
#include "tela/app.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

void App::painelGuia(float largura, float altura) {
    const std::vector<nucleo::Guia>& catalogo = nucleo::catalogoDeGuias();
    SessaoGuia& s = sessaoGuia;
    // This guard comes before the lookups below, which index the catalogue after testing only for
    // a negative number.
    if (s.guia >= static_cast<int>(catalogo.size())) escolherGuia(-1);
    // A test made for another vehicle type is dropped when the type changes, but not during a
    // recording or on the result step, where the reset would throw away the data of the session.
    if (s.guia >= 0 && !s.emAndamento && s.etapa != 3) {
        const std::int32_t variante = catalogo[static_cast<std::size_t>(s.guia)].variante;
        if (variante != nucleo::varianteQualquer && variante != tipoDeVeiculo()) escolherGuia(-1);
    }
    const float u = escalaDaInterface();
    ImGui::PushStyleColor(ImGuiCol_ChildBg, corImGui(coresDoGuia().fundo));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(16.0f * u, 12.0f * u));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8.0f * u, 8.0f * u));
    ImGui::BeginChild("guia", ImVec2(largura, altura), false, ImGuiWindowFlags_AlwaysUseWindowPadding);
    // Outro teste ou outra etapa começa do alto do painel.
    ImGuiStorage* estado = ImGui::GetStateStorage();
    const ImGuiID chave = ImGui::GetID("mostrado");
    // Steps run from 0 to 3, so each pair of test and step gets its own number: test 2 at step 1
    // gives 9 and at step 2 gives 10. The list is -1.
    const int mostrado = s.guia < 0 ? -1 : s.guia * 4 + s.etapa;
    if (estado->GetInt(chave, -1) != mostrado) {
        ImGui::SetScrollY(0.0f);
        estado->SetInt(chave, mostrado);
    }
    const FontesDoGuia fontes{fonte, fonteNegrito};
    if (s.guia < 0) {
        listaDeGuias();
    } else {
        // The screens receive this local copy with the channels already mapped. It lives until the
        // end of the block, so their reference stays valid even when an action changes the
        // session.
        const nucleo::Guia mostrada = nucleo::guiaComCanais(catalogo[static_cast<std::size_t>(s.guia)], mapaDoGuia());
        const bool outros = desenharCabecalhoDoGuia(mostrada, s.etapa, s.emAndamento, fontes);
        switch (s.etapa) {
            case 0: telaSegurancaGuia(mostrada); break;
            case 1: telaLigacaoGuia(mostrada); break;
            case 2: telaMedicaoGuia(mostrada); break;
            default: telaResultadoGuia(mostrada); break;
        }
        // The reset waits until the screen of the current step has been drawn, because that screen
        // still reads the session.
        if (outros) escolherGuia(-1);
    }
    ImGui::EndChild();
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
}

void App::listaDeGuias() {
    const AcoesDaLista a =
        desenharListaDeGuias({tipoDeVeiculo(), veiculoDaPasta(veiculoEmUso) != nullptr, {fonte, fonteNegrito}});
    if (a.tipo != 0) definirTipoDeVeiculo(a.tipo);
    if (a.escolhido >= 0) escolherGuia(a.escolhido);
}

void App::telaSegurancaGuia(const nucleo::Guia& guia) {
    const AcoesDaSeguranca a = desenharSegurancaDoGuia({&guia, historicoDoArquivo != nullptr, &sessaoGuia.marcados});
    // An open file skips connection and measurement: its whole range goes straight to the
    // evaluation.
    if (a.avaliarArquivo && historicoDoArquivo) avaliarTrecho(historicoDoArquivo->primeiro(), historicoDoArquivo->fim());
    else if (a.continuar) sessaoGuia.etapa = 1;
}

void App::telaLigacaoGuia(const nucleo::Guia& guia) {
    VistaDaLigacao v{&guia, {}, {fonte, fonteNegrito}};
    if (guia.tipo == nucleo::guiaCompressao || guia.tipo == nucleo::guiaMotorDePartida)
        v.editorDoMotor = [this, id = guia.tipo == nucleo::guiaMotorDePartida ? "partida" : "guia"] {
            // The editor receives a reference to the stored engine and changes it in place, which
            // is why motorMudou below only has to save the configuration.
            return editorMotor(id, motorDoGuia());
        };
    const AcoesDaLigacao a = desenharLigacaoDoGuia(v);
    if (a.motorMudou) salvarConfiguracaoSePersistente();
    if (a.voltar) sessaoGuia.etapa = 0;
    if (!a.continuar) return;
    sessaoGuia.etapa = 2;
    // The step is already 2 here, so passoGuia passes the measurement stage to the connection
    // before the profile is changed. The profile is built afterwards and includes any edit made to
    // the engine.
    passoGuia();
    if (const nucleo::Perfil* p = montarPerfilDoGuia()) trocarPerfil(*p, {});
}

}  // namespace tela
