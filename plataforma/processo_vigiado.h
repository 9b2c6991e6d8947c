#pragma once
#include <string>

// Outro processo (o programa principal), acompanhado até acabar. Não se
// confunde com um processo novo que depois receba o mesmo número.
namespace plataforma {

class ProcessoVigiado {
public:
    ProcessoVigiado() = default;
    ~ProcessoVigiado();
    ProcessoVigiado(const ProcessoVigiado&) = delete;
    ProcessoVigiado& operator=(const ProcessoVigiado&) = delete;

    // Falso com o motivo quando não há processo com esse id.
    bool abrir(int pid, std::string& erro);
    // Sem esperar: verdadeiro quando o processo acabou (ou nenhum foi aberto).
    bool terminou() const;

private:
    int descritor_ = -1;  // pidfd
    int pid_ = 0;         // sem pidfd no sistema: só o número
};

}  // namespace plataforma
