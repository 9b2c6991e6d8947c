#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

// Coleção de imagens de cada perfil: uma pasta por perfil em "imagens" dentro da pasta
// de dados, arquivos 0001.png, 0002.jpg ... cada um com o seu ".txt" (tipo, título e notas).
namespace nucleo {

enum TipoImagem : std::int32_t { correto = 0, defeito = 1, nota = 2, outro = 3 };

std::filesystem::path pastaImagens(const std::filesystem::path& base);
std::filesystem::path pastaImagensDoPerfil(const std::filesystem::path& base, const std::string& perfil);

// Extensão ".png", ".jpg", ".jpeg" ou ".bmp", sem diferença de maiúsculas (só ASCII).
bool ehImagem(const std::filesystem::path& caminho);

// "%04d" do maior nome de quatro algarismos da pasta, mais um; "0001" numa pasta vazia ou ausente.
std::string proximoNomeImagem(const std::filesystem::path& pasta);

// Os bytes do arquivo comum de até plataforma::limiteDeConfiguracao; vazio quando não se lê.
std::string lerArquivoInteiro(const std::filesystem::path& caminho);

// "tipo=", "titulo=" (quebras viram espaço), "---" e as notas, sem nada depois. Falso
// com o motivo do gravador de arquivos.
bool gravarNotasImagem(const std::filesystem::path& caminho, std::int32_t tipo, const std::string& titulo,
                       const std::string& notas, std::string& erro);

// Copia a imagem para a coleção do perfil com o próximo número e grava o ".txt".
// Falso com o motivo: "Use uma imagem PNG, JPG ou BMP", "Arquivo não encontrado",
// "Imagem grande demais (mais de 30 MB)", "Não consegui copiar a imagem: " ou "Não consegui
// guardar a imagem: " seguidos do motivo. A origem fica onde estava.
bool acrescentarImagem(const std::filesystem::path& base, const std::string& perfil,
                       const std::filesystem::path& origem, std::int32_t tipo, const std::string& titulo,
                       const std::string& notas, std::string& erro);

// Leva as imagens do arranjo antigo ("<perfil>_exemplo" e "<perfil>_referencia" soltas na
// raiz das imagens, com "<nome>_notas.txt") para as coleções, como Sinal correto.
// Devolve quantas passaram; as que falharem ficam para a próxima vez.
int migrarImagensAntigas(const std::filesystem::path& base);

}  // namespace nucleo
