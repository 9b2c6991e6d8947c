#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Imagens em memória, leitura de PNG, JPEG e BMP, gravação de PNG e texturas
// da interface (OpenGL).
namespace plataforma {

// Pixels de 8 bits por componente, linhas de cima para baixo, sem preenchimento.
struct ImagemRgb {
    int largura = 0, altura = 0;
    std::vector<std::uint8_t> bytes;  // largura * altura * 3
};
struct ImagemRgba {
    int largura = 0, altura = 0;
    std::vector<std::uint8_t> bytes;  // largura * altura * 4
};

struct Medidas {
    int largura = 0, altura = 0;
};
// Medidas depois de reduzir a imagem para que o lado maior não passe de `limite`:
// cada lado vezes limite / maior (divisão inteira), no mínimo 1. Iguais quando cabem.
Medidas medidasReduzidas(int largura, int altura, int limite);

// Acima disso a imagem decodificada passaria de 512 MiB em RGBA.
inline constexpr std::int64_t maximoDePixelsDaImagem = std::int64_t(1) << 27;

// Lê um PNG, JPEG ou BMP em RGBA, reduzido (por média de área) até `ladoMaximo`.
// Falso com o motivo quando o arquivo falta, está danificado, vazio ou grande demais
// (mais pixels que `maximoDePixels`, conferido no cabeçalho, antes de decodificar).
bool lerImagem(const std::filesystem::path& caminho, int ladoMaximo, ImagemRgba& imagem, std::string& erro,
               std::int64_t maximoDePixels = maximoDePixelsDaImagem);

// Falso quando o arquivo é um JPEG com uma tabela de Huffman de mais de 256 símbolos (fora
// do formato), percorrendo os marcadores como o decodificador os percorre. O decodificador
// do stb dessa versão escreve além da tabela nesse caso: lerImagem recusa esses arquivos antes.
bool tabelasDeHuffmanNoLimite(std::string_view bytes);

// O arquivo PNG de 24 bits (RGB, sem alfa) da imagem, em `png`. Falso com o motivo
// ("imagem vazia", "não foi possível codificar o PNG").
bool codificarPng(const ImagemRgb& imagem, std::string& png, std::string& erro);

// Textura RGBA da interface, no contexto OpenGL atual; o identificador serve
// como ImTextureID. Nulo quando não foi possível criar.
void* criarTextura(const ImagemRgba& imagem);
// Nulo não faz nada.
void liberarTextura(void* textura);

}  // namespace plataforma
