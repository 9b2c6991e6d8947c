#include "configuracoes/atualizador.h"

#include <charconv>
#include <cctype>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "nucleo/caminhos.h"

namespace tela {

namespace {

constexpr std::size_t kBloco = 65'536;
constexpr std::size_t kLimiteDaVersao = 65'536;
constexpr std::size_t kLimiteDasNovidades = 1'048'576;
constexpr std::string_view kArquivoLocal = "file://";

bool branco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// O corpo inteiro num texto; para quando passa do limite ou quando pedem para cancelar.
std::string baixarTexto(const std::string& url, std::size_t limite, const std::atomic<bool>& cancelar,
                        std::string& corpo) {
    return baixarUrl(url, [&](const char* dados, std::size_t quantos, std::uint64_t) {
        corpo.append(dados, quantos);
        return corpo.size() < limite && !cancelar.load();
    });
}

bool maisNova(std::string_view remota, std::string_view atual) {
    return partesDaVersao(remota) > partesDaVersao(atual);
}

}  // namespace

std::string baixarUrl(const std::string& url, const ConsumidorDeDados& consumidor) {
    const std::size_t esquema = url.find("://");
    if (esquema == std::string::npos || esquema == 0) return "endereço inválido";
    if (!url.starts_with(kArquivoLocal)) return "sem acesso à internet";
    const std::filesystem::path caminho = nucleo::utf8ParaCaminho(url.substr(kArquivoLocal.size()));
    std::error_code erro;
    if (!std::filesystem::is_regular_file(caminho, erro)) return "o servidor respondeu 404";
    const std::uintmax_t tamanho = std::filesystem::file_size(caminho, erro);
    std::ifstream entrada(caminho, std::ios::binary);
    if (!entrada) return "o servidor respondeu 404";
    std::vector<char> bloco(kBloco);
    for (;;) {
        entrada.read(bloco.data(), static_cast<std::streamsize>(bloco.size()));
        const auto lidos = static_cast<std::size_t>(entrada.gcount());
        if (entrada.bad()) return "a conexão caiu no meio do download";
        if (lidos == 0) return {};
        if (!consumidor(bloco.data(), lidos, erro ? 0 : tamanho)) return "cancelado";
    }
}

std::string campoJson(std::string_view json, std::string_view chave) {
    std::string procurada(1, '"');
    procurada.append(chave).push_back('"');
    const std::size_t achada = json.find(procurada);
    if (achada == std::string_view::npos) return {};
    std::size_t i = json.find(':', achada);
    if (i == std::string_view::npos) return {};
    ++i;
    while (i < json.size() && branco(json[i])) ++i;
    if (i >= json.size()) return {};
    if (json[i] == '"') {
        const std::size_t fim = json.find('"', i + 1);
        if (fim == std::string_view::npos) return {};
        return std::string(json.substr(i + 1, fim - i - 1));
    }
    const std::size_t fim = json.find_first_of(",}\r\n", i);
    return std::string(json.substr(i, fim == std::string_view::npos ? std::string_view::npos : fim - i));
}

std::array<std::int32_t, 3> partesDaVersao(std::string_view versao) {
    std::array<std::int32_t, 3> partes{};
    const char* p = versao.data();
    const char* const fim = p + versao.size();
    auto pularBrancos = [&] {
        while (p < fim && std::isspace(static_cast<unsigned char>(*p))) ++p;
    };
    for (std::size_t k = 0; k < partes.size(); ++k) {
        pularBrancos();
        if (p < fim && *p == '+') ++p;
        std::int32_t valor = 0;
        const auto [resto, erro] = std::from_chars(p, fim, valor);
        if (erro != std::errc{}) break;
        partes[k] = valor;
        p = resto;
        pularBrancos();
        if (p >= fim) break;
        ++p;  // o separador, qualquer caractere
    }
    return partes;
}

Atualizador::Atualizador(std::string enderecoBase) : enderecoBase_(std::move(enderecoBase)) {}

Atualizador::~Atualizador() {
    cancelar = true;
    if (trabalhador_.joinable()) trabalhador_.join();
}

void Atualizador::limparResultado() {
    estado_.estado = 0;
    estado_.mostrar = false;
    estado_.versaoRemota.clear();
    estado_.novidades.clear();
    estado_.erro.clear();
    estado_.baixados = 0;
    estado_.total = 0;
    estado_.caminhoInstalador.clear();
}

void Atualizador::consultar(std::string versaoAtual, bool mostrar) {
    {
        std::lock_guard trava(trava_);
        const std::int32_t e = estado_.estado;
        if (e == 1 || e == 4) return;
        if (e == 3 || e == 5) {
            estado_.mostrar = estado_.mostrar || mostrar;
            return;
        }
        limparResultado();
        estado_.estado = 1;
        estado_.mostrar = mostrar;
    }
    if (trabalhador_.joinable()) trabalhador_.join();
    versaoAtual_ = std::move(versaoAtual);
    cancelar = false;
    trabalhador_ = std::thread([this] { consultarAgora(); });
}

EstadoAtualizacao Atualizador::estadoAtual() const {
    std::lock_guard trava(trava_);
    return estado_;
}

void Atualizador::descartar() {
    std::lock_guard trava(trava_);
    if (estado_.estado == 2 || estado_.estado == 6) limparResultado();
}

std::string Atualizador::endereco(std::string_view nome) const { return enderecoBase_ + std::string(nome); }

void Atualizador::consultarAgora() {
    std::string corpo;
    const std::string falha = baixarTexto(endereco("versao.json"), kLimiteDaVersao, cancelar, corpo);
    const std::string versao = campoJson(corpo, "versao");
    instalador_ = campoJson(corpo, "instalador");
    sha256_ = campoJson(corpo, "sha256");
    const std::string tamanho = campoJson(corpo, "tamanho");
    std::size_t i = 0;
    while (i < tamanho.size() && tamanho[i] == ' ') ++i;
    tamanho_ = 0;
    std::from_chars(tamanho.data() + i, tamanho.data() + tamanho.size(), tamanho_);

    bool nova = false;
    {
        std::lock_guard trava(trava_);
        if (!falha.empty()) {
            estado_.estado = 6;
            estado_.erro = falha;
        } else if (versao.empty() || instalador_.empty() || sha256_.size() != 64 ||
                   instalador_.find_first_of("/\\:") != std::string::npos) {
            estado_.estado = 6;
            estado_.erro = "a resposta do servidor de atualizações veio incompleta";
        } else {
            estado_.versaoRemota = versao;
            nova = maisNova(versao, versaoAtual_);
            if (nova) estado_.total = tamanho_;
            estado_.estado = nova ? 3 : 2;
        }
    }
    if (!nova) return;
    std::string novidades;
    if (baixarTexto(endereco("novidades.md"), kLimiteDasNovidades, cancelar, novidades).empty()) {
        std::lock_guard trava(trava_);
        estado_.novidades = std::move(novidades);
    }
}

}  // namespace tela
