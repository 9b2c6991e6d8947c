#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// "versao.json" do servidor de atualizações e as versões de três números.
namespace tela {

// O valor da chave num JSON simples (texto entre aspas ou até ",", "}" ou fim de linha).
std::string campoJson(std::string_view json, std::string_view chave);

// (maior, menor, correção) de um texto como "1.25.1"; o que não se lê fica 0.
std::array<std::int32_t, 3> partesDaVersao(std::string_view versao);

// O que "versao.json" anuncia.
struct RespostaDaVersao {
    std::string versao;
    std::string instalador;
    std::string sha256;
    std::uint64_t tamanho = 0;  // 0 = não conferido
};

RespostaDaVersao lerRespostaDaVersao(std::string_view json);

// A resposta serve: versão presente, nome do instalador simples (letras ASCII,
// algarismos, ".", "_" e "-", começando por letra ou algarismo, até 128 bytes) e
// SHA-256 de 64 algarismos hexadecimais.
bool respostaCompleta(const RespostaDaVersao& resposta);

}  // namespace tela
