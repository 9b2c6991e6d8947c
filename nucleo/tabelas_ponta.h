#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace nucleo {
struct CanalPerfil;
}

// Tabelas de atenuação (pontas, atenuadores, pinças) e de transdutores, guardadas
// em "atenuacoes.txt" e "transdutores.txt" na pasta de dados.
namespace tela {

struct Atenuacao {
    double fator = 1.0;        // fator da ponta; numa pinça, 1000 / (mV por A)
    bool corrente = false;     // pinça de corrente
    std::string rotulo;        // texto do seletor
    bool doUsuario = false;    // veio de "atenuacoes.txt" (só estas são gravadas)
};

struct Transdutor {
    std::string nome;
    std::string unidade;
    double voltsPorUnidade = 1.0;
    double voltsNoZero = 0.0;
    double ponta = 1.0;        // 1 (direto no BNC) ou 10

    // O canal tem este transdutor: mesma unidade e ponta, calibração a menos de 1e-9.
    bool igualAoCanal(const nucleo::CanalPerfil& canal) const;
};

// Listas do processo, criadas no primeiro uso (a de atenuações já com as dez de fábrica).
std::vector<Atenuacao>& listaAtenuacoes();
std::vector<Transdutor>& listaTransdutores();
std::filesystem::path& arquivoTransdutores();

// Troca as entradas do usuário pelas linhas válidas do arquivo; as de fábrica ficam.
void lerAtenuacoes(const std::filesystem::path& caminho);
// Guarda o caminho e troca a lista pelas linhas válidas do arquivo.
void lerTransdutores(const std::filesystem::path& caminho);

// Gravam por arquivo temporário e troca de nome; false quando não foi possível.
bool salvarAtenuacoes(const std::filesystem::path& caminho);
bool salvarTransdutores(const std::filesystem::path& caminho);

// Troca na lista o transdutor de mesmo nome, no lugar dele, ou põe no fim; com o arquivo
// da lista definido, grava a lista nele na hora. Falso quando a gravação falhou.
bool guardarTransdutor(const Transdutor& transdutor);

std::string linhaAtenuacao(const Atenuacao& entrada);
std::string linhaTransdutor(const Transdutor& transdutor);
bool lerLinhaAtenuacao(const std::string& linha, Atenuacao& entrada);
bool lerLinhaTransdutor(const std::string& linha, Transdutor& transdutor);

}  // namespace tela
