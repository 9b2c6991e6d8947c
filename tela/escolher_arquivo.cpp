/*
 * Lists a folder through an extension filter and lets the user pick one existing file in an ImGui
 * modal window. EscolhaDeArquivo holds the state without drawing: abrir looks for a readable
 * starting folder, irPara replaces the listing, and confirmar either enters a folder or accepts a
 * file and closes the choice. desenharEscolha runs once per frame while the choice is open,
 * turning keys and clicks into those calls. ultimaPasta is shared by the whole run, so a later
 * abrir without a folder resumes where the last file was accepted.
 */
#include "tela/escolher_arquivo.h"

#include <algorithm>
#include <system_error>

#include "imgui.h"
#include "imgui_stdlib.h"
#include "nucleo/texto.h"
#include "plataforma/pastas_usuario.h"

namespace fs = std::filesystem;

namespace tela {

namespace {

// A pasta da última escolha desta execução.
fs::path ultimaPasta;

// Sort order for listarPasta. Names that differ just in case compare as equivalent, so their
// relative order is unspecified.
bool antes(const ItemDaPasta& a, const ItemDaPasta& b) {
    if (a.pasta != b.pasta) return a.pasta;
    return std::lexicographical_compare(a.nome.begin(), a.nome.end(), b.nome.begin(), b.nome.end(),
                                        [](char x, char y) { return nucleo::minusculaAscii(x) < nucleo::minusculaAscii(y); });
}

// The error_code overload gives false instead of throwing when the path cannot be examined.
bool ehPasta(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

}  // namespace

const FiltroDeArquivos& filtroDeCapturas() {
    static const FiltroDeArquivos f{"Capturas (*.vtl)", {"vtl"}};
    return f;
}

const FiltroDeArquivos& filtroDeImagens() {
    static const FiltroDeArquivos f{"Imagens (*.png, *.jpg, *.bmp)", {"png", "jpg", "jpeg", "bmp"}};
    return f;
}

// "Foto.JPG" yields ".JPG", loses the dot, becomes "jpg" and is then compared exactly, which is
// why filters must hold lower case without the dot. A missing extension or a lone dot is under two
// characters and is refused.
bool passaNoFiltro(const fs::path& arquivo, const FiltroDeArquivos& filtro) {
    std::string ext = arquivo.extension().string();
    if (ext.size() < 2) return false;
    ext.erase(0, 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), nucleo::minusculaAscii);
    return std::find(filtro.extensoes.begin(), filtro.extensoes.end(), ext) != filtro.extensoes.end();
}

bool listarPasta(const fs::path& pasta, const FiltroDeArquivos& filtro, std::vector<ItemDaPasta>& itens,
                 std::string& erro) {
    std::error_code ec;
    fs::directory_iterator it(pasta, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        erro = "não foi possível ler a pasta";
        return false;
    }
    // Entries gather in a local list, so a failure halfway leaves the caller's itens as they were.
    std::vector<ItemDaPasta> lidos;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        if (nome.empty() || nome[0] == '.') continue;
        // A separate error code keeps an entry whose type cannot be read from looking like a
        // failure of the listing; that entry is left out.
        std::error_code tipo;
        if (it->is_directory(tipo))
            lidos.push_back({nome, true});
        else if (it->is_regular_file(tipo) && passaNoFiltro(it->path(), filtro))
            lidos.push_back({nome, false});
    }
    // A failed increment turns the iterator into the end iterator, so the loop stops as if
    // finished and this check tells the two apart.
    if (ec) {
        erro = "não foi possível ler a pasta";
        return false;
    }
    std::sort(lidos.begin(), lidos.end(), antes);
    itens = std::move(lidos);
    return true;
}

void EscolhaDeArquivo::abrir(const fs::path& pastaInicial, const FiltroDeArquivos& filtro) {
    filtro_ = filtro;
    nome.clear();
    escolhido_.clear();
    erro_.clear();
    const fs::path pessoal = plataforma::pastaConhecida(plataforma::PastaConhecida::pessoal);
    std::error_code ec;
    fs::path inicio = pastaInicial.empty() ? ultimaPasta : pastaInicial;
    if (inicio.empty()) inicio = pessoal;
    // The path is made absolute so that the climb below has parents to visit. If just /a exists,
    // /a/b/c goes to /a/b and then /a; has_relative_path stops the climb at the root.
    inicio = fs::absolute(inicio, ec).lexically_normal();
    while (!inicio.empty() && !ehPasta(inicio) && inicio.has_relative_path()) inicio = inicio.parent_path();
    // An existing folder may still be unreadable, so the personal folder and then the current
    // directory are tried. Each irPara that succeeds clears the error left by the one before.
    if (!irPara(inicio) && !irPara(pessoal)) irPara(fs::current_path(ec));
    aberta_ = true;
}

// Lists first and changes the state after, so a folder that cannot be read leaves the current
// listing, selection and typed name in place, with the reason in erro_.
bool EscolhaDeArquivo::irPara(const fs::path& pasta) {
    std::vector<ItemDaPasta> itens;
    std::string erro;
    if (pasta.empty() || !listarPasta(pasta, filtro_, itens, erro)) {
        erro_ = erro.empty() ? "pasta não encontrada" : erro;
        return false;
    }
    pasta_ = pasta.lexically_normal();
    itens_ = std::move(itens);
    selecionado_ = -1;
    erro_.clear();
    nome.clear();
    return true;
}

void EscolhaDeArquivo::subir() {
    // The parent of a root is the root itself, so the comparison stops the climb there.
    const fs::path acima = pasta_.parent_path();
    if (!acima.empty() && acima != pasta_) irPara(acima);
}

void EscolhaDeArquivo::selecionar(int indice) {
    if (indice < 0 || indice >= int(itens_.size())) return;
    selecionado_ = indice;
    // A folder empties the name because confirmar prefers the name to the selection; a leftover
    // file name would win over the selected folder.
    nome = itens_[std::size_t(indice)].pasta ? std::string() : itens_[std::size_t(indice)].nome;
}

void EscolhaDeArquivo::moverSelecao(int passos) {
    const int n = int(itens_.size());
    if (n == 0 || passos == 0) return;
    // With nothing selected the start lies just outside the list: for 5 items, one step down goes
    // from -1 to 0 and one step up from 5 to 4. At the ends the selection stays put instead of
    // wrapping.
    const int de = selecionado_ >= 0 ? selecionado_ : (passos > 0 ? -1 : n);
    selecionar(std::clamp(de + passos, 0, n - 1));
}

bool EscolhaDeArquivo::confirmar() {
    fs::path alvo;
    if (!nome.empty())
        alvo = pasta_ / fs::path(nome);
    else if (selecionado_ >= 0)
        alvo = pasta_ / itens_[std::size_t(selecionado_)].nome;
    else
        return false;
    alvo = alvo.lexically_normal();
    // Entering a folder is not a choice, so the result is false and the window stays open.
    if (ehPasta(alvo)) {
        irPara(alvo);
        return false;
    }
    std::error_code ec;
    if (!fs::is_regular_file(alvo, ec)) {
        erro_ = "arquivo não encontrado";
        return false;
    }
    escolhido_ = alvo;
    ultimaPasta = pasta_;
    aberta_ = false;
    return true;
}

bool desenharEscolha(EscolhaDeArquivo& escolha, fs::path& arquivo) {
    static const char* const titulo = "Abrir arquivo###escolher_arquivo";
    if (!escolha.aberta()) return false;
    // aberta() governs the popup: it is opened here when the state says so and closed at the end
    // of the frame when the state has closed.
    if (!ImGui::IsPopupOpen(titulo)) ImGui::OpenPopup(titulo);
    ImGui::SetNextWindowSize(ImVec2(760, 480), ImGuiCond_Appearing);
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    if (!ImGui::BeginPopupModal(titulo, nullptr, ImGuiWindowFlags_NoSavedSettings)) return false;

    bool escolheu = false;
    bool rolar = false;
    const bool livre = !ImGui::IsAnyItemActive();  // teclas da lista só fora do campo de texto
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) escolha.cancelar();
    if (livre && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_UpArrow))) {
        escolha.moverSelecao(-1);
        rolar = true;
    }
    if (livre && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_DownArrow))) {
        escolha.moverSelecao(1);
        rolar = true;
    }
    if (livre && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Backspace))) escolha.subir();
    if (livre && (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter)) ||
                  ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter))))
        escolheu = escolha.confirmar();

    if (ImGui::Button("Acima")) escolha.subir();
    ImGui::SameLine();
    ImGui::TextUnformatted(escolha.pasta().string().c_str());

    const float rodape = ImGui::GetFrameHeightWithSpacing() * 2 + ImGui::GetTextLineHeightWithSpacing();
    ImGui::BeginChild("##itens", ImVec2(0, -rodape), true);
    if (escolha.itens().empty()) ImGui::TextDisabled("Nenhum arquivo aqui");
    for (int i = 0; i < int(escolha.itens().size()); ++i) {
        const ItemDaPasta& item = escolha.itens()[std::size_t(i)];
        // The index after "##" is hidden from view but gives each row its own ImGui identifier.
        const std::string rotulo = (item.pasta ? item.nome + "/" : item.nome) + "##" + std::to_string(i);
        if (ImGui::Selectable(rotulo.c_str(), i == escolha.selecionado(), ImGuiSelectableFlags_AllowDoubleClick)) {
            escolha.selecionar(i);
            if (ImGui::IsMouseDoubleClicked(0)) {
                escolheu = escolha.confirmar();
                // confirmar may have entered a folder and replaced the list, so item no longer
                // refers to a valid entry and the loop must end.
                break;
            }
        }
        if (rolar && i == escolha.selecionado()) ImGui::SetScrollHereY();
    }
    ImGui::EndChild();

    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Nome:");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-1);
    // EnterReturnsTrue makes the field report Enter rather than each typed character, so typing
    // alone does not confirm.
    if (ImGui::InputText("##nome", &escolha.nome, ImGuiInputTextFlags_EnterReturnsTrue))
        escolheu = escolha.confirmar();
    ImGui::TextDisabled("%s", escolha.filtro().descricao.c_str());
    if (!escolha.erro().empty()) {
        ImGui::SameLine();
        ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "%s", escolha.erro().c_str());
    }
    if (ImGui::Button("Abrir")) escolheu = escolha.confirmar();
    ImGui::SameLine();
    if (ImGui::Button("Cancelar")) escolha.cancelar();

    // Covers cancelling and choosing alike, since both clear aberta().
    if (!escolha.aberta()) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    if (escolheu) arquivo = escolha.escolhido();
    return escolheu;
}

}  // namespace tela
