// A busca da lista de veículos, a descrição de uma ficha e a conferência do apelido.
#include <algorithm>
#include <array>

#include "nucleo/perfil.h"
#include "veiculos/veiculo.h"

namespace nucleo {

namespace {

std::string_view semBrancosETabsNasPontas(std::string_view texto) {
    constexpr std::string_view brancos = " \t";
    const std::size_t inicio = texto.find_first_not_of(brancos);
    if (inicio == std::string_view::npos) return {};
    return texto.substr(inicio, texto.find_last_not_of(brancos) - inicio + 1);
}

struct CampoRotulado {
    std::string texto;
    const char* rotulo;
};

}  // namespace

std::string Veiculo::descricao() const {
    std::string texto;
    for (const std::string* parte : {&marca, &modelo, &ano}) {
        const std::string_view aparada = semBrancosETabsNasPontas(*parte);
        if (aparada.empty()) continue;
        if (!texto.empty()) texto += ' ';
        texto += aparada;
    }
    return texto;
}

bool Veiculo::combinaCom(const std::string& consulta, std::vector<std::string>* rotulos) const {
    const std::array<std::string, 7> gerais = {chaveDeBusca(nome),  chaveDeBusca(palavraDoTipoDeVeiculo(tipo)),
                                               chaveDeBusca(marca), chaveDeBusca(modelo),
                                               chaveDeBusca(ano),   chaveDeBusca(placa),
                                               chaveDeBusca(proprietario)};
    const std::array<CampoRotulado, 3> rotulados = {
        CampoRotulado{chaveDeBusca(km), "km"}, {chaveDeBusca(defeito), "defeito"}, {chaveDeBusca(feito), "serviço"}};
    std::vector<std::string> achados;
    const bool combina = paraCadaPalavra(chaveDeBusca(consulta), [&](std::string_view palavra) {
        for (const std::string& campo : gerais) {
            if (contemPalavra(campo, palavra)) return true;
        }
        for (const CampoRotulado& campo : rotulados) {
            if (!contemPalavra(campo.texto, palavra)) continue;
            if (std::find(achados.begin(), achados.end(), campo.rotulo) == achados.end()) {
                achados.emplace_back(campo.rotulo);
            }
            return true;
        }
        return false;
    });
    if (combina && rotulos) *rotulos = std::move(achados);
    return combina;
}

bool apelidoLivre(const std::vector<Veiculo>& veiculos, const Veiculo& veiculo) {
    const std::string apelido = minusculasAscii(aparar(veiculo.nome));
    return std::none_of(veiculos.begin(), veiculos.end(), [&](const Veiculo& outro) {
        return outro.pasta != veiculo.pasta && minusculasAscii(aparar(outro.nome)) == apelido;
    });
}

bool contemPalavra(std::string_view texto, std::string_view palavra) {
    if (texto.find(palavra) != std::string_view::npos) return true;
    const std::string so = semSeparadores(palavra);
    return !so.empty() && semSeparadores(texto).find(so) != std::string::npos;
}

std::string semSeparadores(std::string_view texto) {
    std::string so;
    so.reserve(texto.size());
    for (const char c : texto) {
        if (c != ' ' && c != '-' && c != '.') so += c;
    }
    return so;
}

}  // namespace nucleo
