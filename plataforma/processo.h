#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Este processo e os processos filhos.
namespace plataforma {

int idDoProcesso();
// Verdadeiro enquanto existe um processo com esse id.
bool processoExiste(int pid);
// Caminho completo do executável deste processo.
std::filesystem::path caminhoDoPrograma();
// Linha de comando deste processo, argumento 0 incluído.
std::vector<std::string> argumentosDoProcesso();

// Como um filho terminou.
struct FimDoProcesso {
    bool porSinal = false;
    int valor = 0;  // código de saída, ou o número do sinal
};

// Como iniciar um filho além do vetor de argumentos (testes que rodam os programas de verdade).
struct OpcoesDeExecucao {
    std::filesystem::path pasta;            // vazia: a pasta atual
    std::vector<std::string> semVariaveis;  // tiradas do ambiente herdado
    std::vector<std::string> variaveis;     // "NOME=valor", trocam ou somam ao herdado
    std::filesystem::path saida;            // saída padrão e de erro; vazia: as deste processo
};

// Processo filho iniciado com um vetor de argumentos, sem shell, sem herdar
// descritores abertos. Morre junto com este processo (sinal de morte do pai,
// ligado à thread que o iniciou). Destruir o objeto com o filho ainda vivo o
// mata e espera por ele.
class Processo {
public:
    Processo() = default;
    ~Processo();
    Processo(Processo&& outro) noexcept;
    Processo& operator=(Processo&& outro) noexcept;
    Processo(const Processo&) = delete;
    Processo& operator=(const Processo&) = delete;

    // Inicia `programa` com os argumentos (o argumento 0 é o próprio caminho).
    // Falso com o motivo ("programa não encontrado", ...) quando não chegou a executar.
    bool iniciar(const std::filesystem::path& programa, const std::vector<std::string>& argumentos,
                 std::string& erro);
    bool iniciar(const std::filesystem::path& programa, const std::vector<std::string>& argumentos,
                 const OpcoesDeExecucao& opcoes, std::string& erro);

    // Há um filho iniciado que ainda não foi recolhido.
    bool ativo() const { return pid_ > 0; }
    int pid() const { return pid_; }

    // Sem esperar: verdadeiro quando o filho terminou; ele é recolhido e fim() diz como.
    bool terminou();
    // Espera até `ms` milissegundos (relógio real) pelo fim do filho.
    bool esperar(unsigned ms);
    // Mata o filho sem dar chance de reagir (também um filho parado).
    void matar();
    // Como terminou o último filho recolhido.
    const FimDoProcesso& fim() const { return fim_; }

private:
    void descartar();

    int pid_ = 0;
    FimDoProcesso fim_;
};

}  // namespace plataforma
