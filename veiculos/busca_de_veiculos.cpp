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

bool separador(char c) { return c == ' ' || c == '-' || c == '.'; }

// O texto, sem brancos, hífens e pontos, contém `so` (não vazia e já sem eles), sem montar
// o texto sem separadores: a busca corre uma vez por veículo a cada quadro.
bool contemSemSeparadores(std::string_view texto, std::string_view so) {
    for (std::size_t i = texto.find(so.front()); i != std::string_view::npos; i = texto.find(so.front(), i + 1)) {
        std::size_t k = 0;
        for (std::size_t j = i; k < so.size() && j < texto.size(); ++j) {
            if (separador(texto[j])) continue;
            if (texto[j] != so[k]) break;
            ++k;
        }
        if (k == so.size()) return true;
    }
    return false;
}

// A palavra da busca e a mesma sem separadores, feita uma vez para os dez campos.
bool contem(std::string_view texto, std::string_view palavra, std::string_view so) {
    return texto.find(palavra) != std::string_view::npos || (!so.empty() && contemSemSeparadores(texto, so));
}

// Os campos de uma ficha dobrados como nucleo::chaveDeBusca, cada um só quando a busca chega
// nele: os sete gerais (nome, tipo, marca, modelo, ano, placa, proprietário) e depois km,
// defeito e feito. Os textos dobrados ficam na thread, reaproveitados de uma ficha para a outra.
class CamposDobrados {
public:
    static constexpr std::size_t kGerais = 7;
    static constexpr std::array<const char*, 3> kRotulos = {"km", "defeito", "serviço"};

    explicit CamposDobrados(const Veiculo& v)
        : originais_{v.nome,  palavraDoTipoDeVeiculo(v.tipo), v.marca, v.modelo, v.ano,
                     v.placa, v.proprietario,                 v.km,    v.defeito, v.feito} {}

    std::string_view operator[](std::size_t i) {
        std::array<std::string, kTotal>& dobrados = textos();
        if (!(feitos_ & (1u << i))) {
            semAcentos(originais_[i], dobrados[i]);
            feitos_ |= 1u << i;
        }
        return dobrados[i];
    }

private:
    static constexpr std::size_t kTotal = kGerais + kRotulos.size();
    static std::array<std::string, kTotal>& textos() {
        thread_local std::array<std::string, kTotal> dobrados;
        return dobrados;
    }
    std::array<std::string_view, kTotal> originais_;
    unsigned feitos_ = 0;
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
    CamposDobrados campos(*this);
    std::vector<std::string> achados;
    const bool combina = paraCadaPalavra(chaveDeBusca(consulta), [&](std::string_view palavra) {
        const std::string so = semSeparadores(palavra);
        for (std::size_t i = 0; i < CamposDobrados::kGerais; ++i) {
            if (contem(campos[i], palavra, so)) return true;
        }
        for (std::size_t r = 0; r < CamposDobrados::kRotulos.size(); ++r) {
            if (!contem(campos[CamposDobrados::kGerais + r], palavra, so)) continue;
            const char* rotulo = CamposDobrados::kRotulos[r];
            if (std::find(achados.begin(), achados.end(), rotulo) == achados.end()) achados.emplace_back(rotulo);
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
    return contem(texto, palavra, semSeparadores(palavra));
}

std::string semSeparadores(std::string_view texto) {
    std::string so;
    so.reserve(texto.size());
    for (const char c : texto) {
        if (!separador(c)) so += c;
    }
    return so;
}

}  // namespace nucleo
