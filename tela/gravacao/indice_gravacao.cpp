#include "tela/gravacao/indice_gravacao.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>

#include "nucleo/caminhos.h"
#include "nucleo/captura_historico.h"

namespace nucleo {

std::vector<std::filesystem::path> listarPartes(const std::filesystem::path& pasta) {
    std::vector<std::filesystem::path> partes;
    std::error_code erro;
    for (std::filesystem::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro)) {
        std::string nome;
        if (!caminhoEmUtf8(it->path().filename(), nome)) continue;  // nome que não é UTF-8 não é parte
        if (nome.size() >= 6 && nome.starts_with("parte_") && nome.ends_with(".vtl")) partes.push_back(it->path());
    }
    std::sort(partes.begin(), partes.end());
    return partes;
}

}  // namespace nucleo

namespace tela {

namespace {

double fimDaParte(const nucleo::Captura& c) {
    return c.parte.t0 + static_cast<double>(c.amostras) / c.taxa;
}

}  // namespace

bool IndiceGravacao::abrir(const std::filesystem::path& pasta_, std::string& erro) {
    *this = IndiceGravacao{};
    pasta = pasta_;
    for (const std::filesystem::path& arquivo : nucleo::listarPartes(pasta)) {
        ParteGravacao parte{arquivo, {}};
        std::string motivo;
        if (!nucleo::lerCabecalhoCaptura(arquivo, parte.cabecalho, motivo) || parte.cabecalho.parte.numero < 1) {
            ++deFora;
            continue;
        }
        nucleo::Captura& atual = parte.cabecalho;
        if (!partes.empty()) {
            const nucleo::Captura& anterior = partes.back().cabecalho;
            if (fimDaParte(anterior) - 0.001 > atual.parte.t0) {
                ++deFora;
                continue;
            }
            const bool continua = atual.parte.continua && atual.parte.numero == anterior.parte.numero + 1 &&
                                  atual.taxa == anterior.taxa;
            if (!continua) ++interrupcoes;
            atual.parte.continua = continua;
        } else {
            atual.parte.continua = false;
        }
        bytesDeAmostras += static_cast<std::uint64_t>(atual.perfil.canaisLigados()) * atual.amostras;
        partes.push_back(std::move(parte));
    }
    if (partes.empty()) {
        erro = deFora > 0 ? "nenhuma parte pôde ser lida" : "a pasta não tem uma gravação";
        return false;
    }
    return true;
}

}  // namespace tela

namespace tela {

namespace {

constexpr int kMotivoDeArquivo = 5;

}  // namespace

bool JanelaGravacao::amostraDoTempo(double tempo, std::uint64_t& amostra) const {
    for (const SegmentoDeTempo& s : segmentos) {
        const double a = std::round((tempo - s.t0) * s.taxa);
        if (a >= 0.0 && a < static_cast<double>(s.amostras)) {
            amostra = s.inicio + static_cast<std::uint64_t>(a);
            return true;
        }
    }
    return false;
}

double JanelaGravacao::tempoDaAmostra(std::uint64_t amostra) const {
    if (segmentos.empty()) return 0.0;
    const SegmentoDeTempo* s = &segmentos.front();
    for (const SegmentoDeTempo& candidato : segmentos) {
        if (candidato.inicio <= amostra) s = &candidato;
    }
    return s->t0 + (static_cast<double>(amostra) - static_cast<double>(s->inicio)) / s->taxa;
}

JanelaGravacao carregarPartes(const IndiceGravacao& indice, double tempo, std::uint64_t orcamento) {
    JanelaGravacao janela;
    const std::vector<ParteGravacao>& partes = indice.partes;
    if (partes.empty()) {
        janela.erro = "gravação vazia";
        return janela;
    }
    std::size_t i = 0;
    for (std::size_t k = 0; k < partes.size(); ++k) {
        if (partes[k].cabecalho.parte.t0 <= tempo) i = k;
    }
    std::uint64_t total = partes[i].cabecalho.amostras;
    std::size_t j = i + 1;
    for (bool cresceu = true; cresceu;) {
        cresceu = false;
        if (j < partes.size() && orcamento >= total + partes[j].cabecalho.amostras) {
            total += partes[j++].cabecalho.amostras;
            cresceu = true;
        }
        if (i > 0 && orcamento >= total + partes[i - 1].cabecalho.amostras) {
            total += partes[--i].cabecalho.amostras;
            cresceu = true;
        }
    }
    auto historico = std::make_unique<nucleo::Historico>(nucleo::bitsParaAmostras(total));
    janela.perfil = partes[i].cabecalho.perfil;
    for (std::size_t k = i; k < j; ++k) {
        nucleo::Captura parte;
        std::string erro;
        if (!nucleo::lerCaptura(partes[k].caminho, parte, erro)) {
            janela.erro = "parte " + std::to_string(partes[k].cabecalho.parte.numero) + ": " + erro;
            janela.segmentos.clear();
            return janela;
        }
        if (k == i || !partes[k].cabecalho.parte.continua) {
            historico->novoTrecho(parte.taxa, parte.instante, k == i ? kMotivoDeArquivo : parte.parte.motivo,
                                  parte.perfil.ajustesAquisicao(false));
        }
        janela.segmentos.push_back({historico->fim(), parte.amostras, parte.parte.t0, parte.taxa});
        std::array<const std::uint8_t*, nucleo::Historico::canais> codigos{};
        for (std::size_t c = 0; c < codigos.size(); ++c) {
            codigos[c] = parte.dados[c].empty() ? nullptr : parte.dados[c].data();
        }
        historico->acrescentar(codigos, parte.amostras);
    }
    janela.historico = std::move(historico);
    return janela;
}

}  // namespace tela
