#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "plataforma/processo.h"

// Outro programa rodado e observado por este (testes que rodam os programas de
// verdade): pasta de trabalho, ambiente e saída escolhidos por quem inicia.
namespace plataforma {

struct OpcoesDeExecucao {
    std::filesystem::path pasta;                // vazia: a pasta atual
    std::vector<std::string> semVariaveis;      // tiradas do ambiente herdado
    std::vector<std::string> variaveis;         // "NOME=valor", trocam ou somam ao herdado
    std::filesystem::path saida;                // saída padrão e de erro; vazia: as deste processo
};

class Execucao {
public:
    Execucao() = default;
    // Um programa ainda vivo é morto e recolhido.
    ~Execucao();
    Execucao(const Execucao&) = delete;
    Execucao& operator=(const Execucao&) = delete;

    // Falso com o motivo quando o programa não chegou a executar.
    bool iniciar(const std::filesystem::path& programa, const std::vector<std::string>& argumentos,
                 const OpcoesDeExecucao& opcoes, std::string& erro);
    int pid() const { return pid_; }
    // Sem esperar: verdadeiro quando terminou (e foi recolhido).
    bool terminou();
    // Espera até `ms` milissegundos pelo fim.
    bool esperar(unsigned ms);
    void matar();
    const FimDoProcesso& fim() const { return fim_; }

private:
    int pid_ = 0;
    FimDoProcesso fim_;
};

}  // namespace plataforma
