#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Coleção de imagens de cada perfil: uma pasta por perfil em "imagens" dentro da pasta
// de dados, arquivos 0001.png, 0002.jpg ... cada um com o seu ".txt" (tipo, título e notas);
// o exemplo do programa, só de leitura, vem antes delas.
//
//     for (const nucleo::ImagemPerfil& i : nucleo::imagensDoPerfil(dados, pastaDoPrograma, perfil.nome)) ...
//     if (!nucleo::acrescentarImagem(dados, perfil.nome, arquivo, nucleo::defeito, titulo, notas, erro))
//         mensagem(erro, true);
//     const int ficaram = nucleo::renomearImagensDoPerfil(dados, antigo, novo);  // 0: todas passaram
//
// Nenhuma operação guarda estado; só acrescentarImagem diz o motivo de uma falha.
namespace nucleo {

enum TipoImagem : std::int32_t { correto = 0, defeito = 1, nota = 2, outro = 3 };

struct ImagemPerfil {
    std::filesystem::path arquivo;
    std::string nome;  // o nome do arquivo sem a extensão ("0001"); vazio no exemplo do programa
    std::int32_t tipo = correto;
    std::string titulo;    // uma linha
    std::string texto;     // as notas, com quantas linhas tiverem
    bool exemplo = false;  // o exemplo do programa: nunca gravado nem apagado
};

// "Sinal correto", "Sinal com defeito", "Nota técnica"; "Outro" para qualquer outro valor.
const char* nomeTipoImagem(std::int32_t tipo);

std::filesystem::path pastaImagens(const std::filesystem::path& base);
// A pasta (não criada) do nome seguro do perfil: dois nomes com o mesmo nome seguro a dividem.
std::filesystem::path pastaImagensDoPerfil(const std::filesystem::path& base, const std::string& perfil);
// "manual/exemplos/<nome seguro>_exemplo.png" da pasta do programa, quando é um arquivo comum; senão vazio.
std::filesystem::path exemploDoPerfil(const std::filesystem::path& pastaDoPrograma, const std::string& perfil);

// Extensão ".png", ".jpg", ".jpeg" ou ".bmp", sem diferença de maiúsculas (só ASCII).
bool ehImagem(const std::filesystem::path& caminho);

// O exemplo (só com a pasta do programa) e depois as imagens da pasta do perfil, com as
// notas lidas, em ordem de bytes do nome. Pasta ausente ou ilegível: nenhuma imagem; um
// nome que não é UTF-8 fica de fora.
std::vector<ImagemPerfil> imagensDoPerfil(const std::filesystem::path& base,
                                          const std::filesystem::path& pastaDoPrograma, const std::string& perfil);

// "%04d" do maior nome de quatro algarismos da pasta (imagens, notas órfãs, qualquer
// entrada), mais um; "0001" numa pasta vazia ou ausente, "10000" depois de 9999.
std::string proximoNomeImagem(const std::filesystem::path& pasta);

// Os bytes do arquivo comum de até plataforma::limiteDeConfiguracao; vazio quando não se lê.
std::string lerArquivoInteiro(const std::filesystem::path& caminho);

// "tipo=<palavra>\n", "titulo=<título, CR e LF como brancos>\n", "---\n" e as notas, sem nada depois.
std::string textoDasNotasImagem(std::int32_t tipo, const std::string& titulo, const std::string& notas);
// Leitura tolerante: o cabeçalho vai até a primeira linha "---" (linhas em LF ou CR LF), cada
// linha partida no primeiro "="; só "tipo" com uma das quatro palavras e "titulo" contam.
// As notas são os bytes depois da linha "---"; sem ela, vazias. Um texto vazio não muda nada.
void lerNotasDoTexto(std::string_view texto, ImagemPerfil& imagem);
// O mesmo, do arquivo; um arquivo vazio ou que não se lê deixa a imagem como estava.
void lerNotasImagem(const std::filesystem::path& caminho, ImagemPerfil& imagem);
// Grava o ".txt" inteiro pelo gravador de arquivos (temporário e troca de nome).
bool gravarNotasImagem(const std::filesystem::path& caminho, std::int32_t tipo, const std::string& titulo,
                       const std::string& notas);
// Regrava o ".txt" da imagem na pasta do perfil; falso para o exemplo e para um nome que
// não é de um arquivo da pasta (vazio, com barra, "." ou "..").
bool salvarNotasImagem(const std::filesystem::path& base, const std::string& perfil, const ImagemPerfil& imagem);

// Copia a imagem para a coleção com o próximo número, sem nunca substituir um arquivo (um
// nome ocupado passa ao seguinte), e grava o ".txt". Falso com o motivo: "Use uma imagem
// PNG, JPG ou BMP", "Arquivo não encontrado", "Imagem grande demais (mais de 30 MB)",
// "A coleção deste perfil já tem 9999 imagens", "Não consegui copiar a imagem" ou
// "Não consegui guardar a imagem". A origem fica onde estava.
bool acrescentarImagem(const std::filesystem::path& base, const std::string& perfil,
                       const std::filesystem::path& origem, std::int32_t tipo, const std::string& titulo,
                       const std::string& notas, std::string& erro);

// Apaga as imagens e o ".txt" de nome `nome`, e a pasta do perfil quando fica vazia.
void apagarImagem(const std::filesystem::path& base, const std::string& perfil, const std::string& nome);
// Apaga a pasta do perfil com tudo o que houver nela.
void apagarImagensDoPerfil(const std::filesystem::path& base, const std::string& perfil);
// Acrescenta as imagens de `origem` (sem o exemplo) às de `destino`, na ordem da lista, com
// tipo, título e notas; nada quando as duas dão a mesma pasta. Devolve quantas não passaram.
int copiarImagensDoPerfil(const std::filesystem::path& base, const std::string& origem, const std::string& destino);
// Copia como copiarImagensDoPerfil e apaga da pasta antiga o que passou: sem sobras, a pasta
// inteira. Devolve quantas imagens ficaram na pasta antiga por não terem passado.
int renomearImagensDoPerfil(const std::filesystem::path& base, const std::string& antigo, const std::string& novo);

// Leva as imagens do arranjo antigo ("<perfil>_exemplo" e "<perfil>_referencia" soltas na
// raiz das imagens, com "<nome>_notas.txt") para as coleções, como Sinal correto ("Exemplo"
// e "Sinal bom"). Devolve quantas passaram; as que falham ficam para a próxima vez.
int migrarImagensAntigas(const std::filesystem::path& base);

}  // namespace nucleo
