#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Serviços de arquivo que a biblioteca padrão não tem.
namespace plataforma {

// Leva ao disco o conteúdo já gravado de um arquivo ou pasta (a pasta guarda as
// renomeações feitas nela). Falso quando não abre ou o sistema recusa.
bool sincronizarNoDisco(const std::filesystem::path& caminho);

// Limites de leitura dos arquivos, por tipo.
inline constexpr std::uint64_t limiteDeConfiguracao = 4u << 20;  // painel, perfis, tabelas, veículos, anotações
inline constexpr std::uint64_t limiteDeRoteiro = 4u << 20;       // roteiros de abertura e de entrada
inline constexpr std::uint64_t limiteDePedido = 4u << 10;        // "pedido.txt": um nome de arquivo
inline constexpr std::uint64_t limiteDeImagem = 256u << 20;      // PNG, JPEG ou BMP ainda comprimido

// Arquivo comum aberto só para leitura, com os links seguidos. FIFO, dispositivo,
// soquete e pasta são recusados sem esperar e sem ler nada deles.
class ArquivoComum {
public:
    ArquivoComum() = default;
    ~ArquivoComum();
    ArquivoComum(const ArquivoComum&) = delete;
    ArquivoComum& operator=(const ArquivoComum&) = delete;

    // Falso com o motivo: "não encontrado", "sem permissão", "não é um arquivo comum"...
    bool abrir(const std::filesystem::path& caminho, std::string& motivo);
    // Bytes do arquivo quando foi aberto.
    std::uint64_t tamanho() const { return tamanho_; }
    // Até n bytes a partir de `posicao`; devolve quantos leu (menos que n no fim do
    // arquivo ou numa falha de leitura).
    std::size_t ler(std::uint64_t posicao, void* destino, std::size_t n);

private:
    int descritor_ = -1;
    std::uint64_t tamanho_ = 0;
};

// O arquivo comum inteiro, de no máximo `limite` bytes. Falso com o motivo (os de
// ArquivoComum::abrir, "grande demais (mais de 4 MB)" ou "falha de leitura") e o
// conteúdo vazio.
bool lerArquivoComum(const std::filesystem::path& caminho, std::uint64_t limite, std::string& conteudo,
                     std::string& motivo);
// O conteúdo, ou vazio quando lerArquivoComum falha.
std::string conteudoDoArquivo(const std::filesystem::path& caminho, std::uint64_t limite);

// Cópia de um arquivo comum para um nome novo: o destino só é criado quando ainda não
// existe (nada é substituído, um atalho no destino não é seguido); numa falha o destino
// criado é apagado.
enum class CopiaNova { feita, destinoOcupado, falhou };
CopiaNova copiarParaNomeNovo(const std::filesystem::path& origem, const std::filesystem::path& destino);

// Como terminou moverCaminho: o passo que falhou e o código do erro do sistema.
struct Mudanca {
    enum Passo { feita, trocaDeNome, copia, remocaoDaOrigem };
    Passo passo = feita;
    int codigo = 0;
};

// Leva um arquivo ou uma pasta (atalhos como atalhos) para o destino trocando o nome, o que
// substitui um arquivo ou uma pasta vazia no destino. Entre discos copia tudo para um destino
// que não pode existir e só então apaga a origem; uma cópia que falha é apagada e a origem
// fica. Com remocaoDaOrigem o destino já está completo e sobrou parte da origem.
Mudanca moverCaminho(const std::filesystem::path& origem, const std::filesystem::path& destino);

// Arquivo criado agora, só para escrever: nunca um que já existia e nunca o alvo de um
// atalho, de modo que um FIFO, um atalho ou um arquivo velho no caminho não são abertos
// (a criação falha com "já existe"). Sem buffer: cada escrita vai direto ao sistema.
class PastaPrivada;
class ArquivoNovo {
public:
    ArquivoNovo() = default;
    ~ArquivoNovo();  // fecha, se ficou aberto, sem levar ao disco
    ArquivoNovo(ArquivoNovo&& outro) noexcept;
    ArquivoNovo& operator=(ArquivoNovo&& outro) noexcept;
    ArquivoNovo(const ArquivoNovo&) = delete;
    ArquivoNovo& operator=(const ArquivoNovo&) = delete;

    // Falso com o motivo do sistema: "já existe", "o disco está cheio", "sem permissão"...
    bool criar(const std::filesystem::path& caminho, std::string& motivo);
    bool aberto() const { return descritor_ >= 0; }
    bool escrever(const void* dados, std::size_t n, std::string& motivo);
    // Só o dono lê, grava e executa (0700).
    bool tornarExecutavel();
    // Leva o conteúdo ao disco e fecha; falso com o motivo.
    bool concluir(std::string& motivo);

private:
    friend class PastaPrivada;  // cria arquivos pela pasta aberta
    explicit ArquivoNovo(int descritor) : descritor_(descritor) {}
    int descritor_ = -1;
};

// Tira do caminho um arquivo comum ou um atalho (o atalho, nunca o alvo dele); verdadeiro
// também quando não havia nada (nem a pasta dele). Uma pasta, um FIFO, um dispositivo ou um soquete ficam
// onde estão: falso com o motivo ("é uma pasta", "é um arquivo especial").
bool tirarArquivoOuAtalho(const std::filesystem::path& caminho, std::string& motivo);

// Acrescenta o texto ao fim de um arquivo comum, criado quando falta. Um atalho, FIFO,
// pasta ou dispositivo no caminho é recusado sem esperar nem escrever nada.
bool acrescentarAoArquivo(const std::filesystem::path& caminho, std::string_view texto, std::string& motivo);

}  // namespace plataforma
