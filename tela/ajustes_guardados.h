#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "nucleo/chaves.h"
#include "nucleo/motor_perfil.h"
#include "nucleo/perfil.h"

// Os ajustes guardados no "painel.txt": uma tabela de chave, campo, limites e rótulo,
// lida e escrita por um laço só. A tabela aponta para os campos do dono (a App monta a
// sua em ajustesGuardados); a tela de preferências mostra os que têm rótulo.
namespace tela {

// Como o valor é escrito e lido.
enum class FormaDoAjuste {
    booleano,          // "1" ou "0"; só "1" liga
    inteiro,           // decimal lido como o atoi, preso a [minimo, maximo]
    escolha,           // decimal aceito só quando é um dos valores de `escolhas`
    real,              // "%f", lido como o atof e preso a [minimo, maximo]; NaN deixa como está
    bits,              // decimal sem sinal; ficam só os bits de `maximo`
    texto,             // como está; escrito só quando não é vazio
    cor,               // "%06X", vazio para -1 (a cor do tema); lido em hexadecimal, 24 bits
    corComAlfa,        // "%08X"; um valor vazio deixa como está
    coresRecentes,     // "%08X" separados por ","; partes vazias são puladas; no máximo 8
    ordem,             // ordem de ignição, conferida pelos cilindros já lidos; recusada, fica vazia
    angulos,           // ângulos de ignição, conferidos pelos cilindros já lidos; recusados, vazios
    medidasPorPerfil,  // uma chave por perfil com medidas: o prefixo + o nome; "canal:tipo" separados por ","
    pastaDoVeiculo,    // o nome da pasta em UTF-8, vazio sem pasta; lido como base / nome
};

using MedidasPorPerfil = std::map<std::string, std::vector<nucleo::ParMedida>>;
using CampoDoAjuste = std::variant<bool*, std::int32_t*, std::uint32_t*, float*, std::string*,
                                   std::vector<std::uint32_t>*, nucleo::MotorPerfil*, MedidasPorPerfil*,
                                   std::filesystem::path*>;

struct AjusteGuardado {
    std::string chave;   // a chave, ou o prefixo das medidas por perfil
    std::string rotulo;  // o texto da tela de preferências; vazio: não aparece nela
    FormaDoAjuste forma = FormaDoAjuste::booleano;
    CampoDoAjuste campo;
    double minimo = 0.0;
    double maximo = 0.0;
    std::vector<std::int32_t> escolhas;  // forma escolha
    std::filesystem::path base;          // forma pastaDoVeiculo
    // Só as preferências têm padrão: são comparadas a cada quadro da aba e voltam a ele
    // no "Voltar ao padrão", salvo as mantidas. Formas booleano, inteiro, real, bits, cor
    // e corComAlfa.
    std::optional<double> padrao;
    std::string nota;            // o texto recuado embaixo do controle na aba; vazio: nenhum
    bool mantidoNoPadrao = false;
};

inline constexpr std::size_t kMaximoDeCoresRecentes = 8;

// As chaves presentes vão para os seus campos, na ordem da tabela; uma chave ausente
// deixa o campo como está, salvo a ordem e os ângulos, conferidos do mesmo jeito pelos
// cilindros lidos.
void lerAjustes(const nucleo::Chaves& chaves, const std::vector<AjusteGuardado>& ajustes);
// Todas as chaves da tabela a partir dos campos.
nucleo::Chaves escreverAjustes(const std::vector<AjusteGuardado>& ajustes);

// O texto gravado de cada preferência (as linhas com padrão), na ordem da tabela: duas
// cópias iguais não mudam o arquivo, e um valor que não é número é igual a si mesmo.
std::vector<std::string> valoresDasPreferencias(const std::vector<AjusteGuardado>& ajustes);
// Cada preferência não mantida volta ao seu padrão.
void voltarAoPadrao(const std::vector<AjusteGuardado>& ajustes);
// A linha da chave; nula quando a tabela não a tem.
const AjusteGuardado* ajusteDaChave(const std::vector<AjusteGuardado>& ajustes, std::string_view chave);

// Nome de perfil dentro de uma chave: "%" e "=" viram "%25" e "%3D", para que a chave
// sobreviva à gravação e à leitura; outros nomes ficam como estão.
std::string nomeNaChave(std::string_view nome);
std::string nomeDaChave(std::string_view chave);

}  // namespace tela
