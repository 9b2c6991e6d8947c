#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Escolha de um arquivo para abrir, desenhada com o ImGui: pastas, filtro por
// extensão, teclado (setas, Enter, Backspace sobe, Escape cancela) e mouse.
namespace tela {

struct FiltroDeArquivos {
    std::string descricao;
    std::vector<std::string> extensoes;  // sem o ponto, em minúsculas
};

// "Capturas (*.vtl)" e "Imagens (*.png, *.jpg, *.bmp)".
const FiltroDeArquivos& filtroDeCapturas();
const FiltroDeArquivos& filtroDeImagens();

// A extensão do arquivo está no filtro (maiúsculas e minúsculas não importam).
bool passaNoFiltro(const std::filesystem::path& arquivo, const FiltroDeArquivos& filtro);

struct ItemDaPasta {
    std::string nome;  // UTF-8
    bool pasta = false;
};

// Subpastas e arquivos que passam no filtro, sem os ocultos ("."): pastas
// primeiro, cada grupo em ordem alfabética sem diferença de maiúsculas.
// Falso com o motivo quando a pasta não pode ser lida.
bool listarPasta(const std::filesystem::path& pasta, const FiltroDeArquivos& filtro,
                 std::vector<ItemDaPasta>& itens, std::string& erro);

// O estado da escolha, sem desenho.
class EscolhaDeArquivo {
public:
    // Abre na pasta dada; vazia, ou inexistente até a raiz, usa a última pasta
    // desta execução ou a pasta pessoal.
    void abrir(const std::filesystem::path& pastaInicial, const FiltroDeArquivos& filtro);
    bool aberta() const { return aberta_; }
    void cancelar() { aberta_ = false; }

    const std::filesystem::path& pasta() const { return pasta_; }
    const std::vector<ItemDaPasta>& itens() const { return itens_; }
    const FiltroDeArquivos& filtro() const { return filtro_; }
    int selecionado() const { return selecionado_; }  // -1 nenhum
    const std::string& erro() const { return erro_; }
    // Nome digitado (ou o do arquivo selecionado); relativo à pasta ou absoluto.
    std::string nome;

    bool irPara(const std::filesystem::path& pasta);
    void subir();
    void selecionar(int indice);
    void moverSelecao(int passos);
    // Abre a pasta selecionada ou digitada, ou escolhe o arquivo: verdadeiro
    // quando um arquivo existente foi escolhido (fica em escolhido() e a escolha fecha).
    bool confirmar();
    const std::filesystem::path& escolhido() const { return escolhido_; }

private:
    bool aberta_ = false;
    std::filesystem::path pasta_, escolhido_;
    FiltroDeArquivos filtro_;
    std::vector<ItemDaPasta> itens_;
    int selecionado_ = -1;
    std::string erro_;
};

// Desenha a escolha aberta como janela modal; verdadeiro no quadro em que um
// arquivo foi escolhido (em `arquivo`). Entre ImGui::NewFrame e ImGui::Render.
bool desenharEscolha(EscolhaDeArquivo& escolha, std::filesystem::path& arquivo);

}  // namespace tela
