#include "nucleo/captura.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

#include "nucleo/chaves.h"
#include "nucleo/perfil_texto.h"
#include "plataforma/memoria_fisica.h"

namespace nucleo {

namespace {

bool falhar(std::string& erro, const char* motivo) {
    erro = motivo;
    return false;
}

// Número do início do valor da chave; o que vem depois do número é ignorado.
// Sem espaço inicial nem "+"; inteiros sem sinal não aceitam "-".
template <typename T>
bool lerNumeroDaChave(const Chaves& chaves, const std::string& chave, T& valor) {
    auto it = chaves.find(chave);
    if (it == chaves.end()) return false;
    const std::string& texto = it->second;
    T lido{};
    if (std::from_chars(texto.data(), texto.data() + texto.size(), lido).ec != std::errc()) return false;
    valor = lido;
    return true;
}

bool ehEspaco(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Tamanho do cabeçalho como uma extração formatada o leria (espaços iniciais
// pulados), consumindo também o caractere que vem depois dos dígitos.
bool lerTamanhoCabecalho(std::istream& entrada, std::uint64_t& tamanho) {
    int c = entrada.get();
    while (ehEspaco(c)) c = entrada.get();
    bool negativo = false;
    if (c == '+' || c == '-') {
        negativo = c == '-';
        c = entrada.get();
    }
    if (c < '0' || c > '9') return false;
    std::uint64_t valor = 0;
    bool grande = false;
    for (; c >= '0' && c <= '9'; c = entrada.get()) {
        valor = valor * 10 + static_cast<std::uint64_t>(c - '0');
        if (valor > kMaxCabecalhoCaptura) {
            grande = true;
            valor = kMaxCabecalhoCaptura + 1;
        }
    }
    if (grande || (negativo && valor != 0)) return false;
    tamanho = valor;
    return true;
}

int digitoHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Dois caracteres hexadecimais; sem dígito inicial vale o padrão.
unsigned byteHex(const char* p, unsigned padrao) {
    int alto = digitoHex(p[0]);
    if (alto < 0) return padrao;
    int baixo = digitoHex(p[1]);
    return baixo < 0 ? static_cast<unsigned>(alto) : static_cast<unsigned>(alto * 16 + baixo);
}

std::vector<std::uint16_t> lerResumo(const std::string& texto) {
    std::vector<std::uint16_t> pares;
    pares.reserve(texto.size() / 4);
    for (std::size_t i = 0; i + 4 <= texto.size(); i += 4) {
        unsigned minimo = byteHex(texto.data() + i, 255);
        unsigned maximo = byteHex(texto.data() + i + 2, 0);
        pares.push_back(static_cast<std::uint16_t>(minimo | (maximo << 8)));
    }
    return pares;
}

void lerParte(const Chaves& chaves, InfoParte& parte) {
    std::int32_t numero = 0;
    double t0 = 0.0;
    const bool temNumero = lerNumeroDaChave(chaves, "parte", numero);
    // Um t0 infinito ou NaN quebraria a linha do tempo da gravação: não é parte.
    if (!lerNumeroDaChave(chaves, "parte_t0_s", t0) || !std::isfinite(t0)) return;
    parte.t0 = t0;
    if (!temNumero || numero <= 0 || t0 < 0.0) return;
    parte.numero = numero;
    std::int32_t continua = 0;
    parte.continua = lerNumeroDaChave(chaves, "parte_continua", continua) && continua == 1;
    std::int32_t motivo = 0;
    lerNumeroDaChave(chaves, "parte_motivo", motivo);
    parte.motivo = std::clamp(motivo, 0, 6);
    if (auto it = chaves.find("parte_veiculo"); it != chaves.end()) parte.veiculo = it->second;
    for (int c = 0; c < 4; ++c) {
        auto it = chaves.find("parte_resumo_ch" + std::to_string(c + 1));
        if (it != chaves.end() && it->second.size() >= 4) parte.resumo[c] = lerResumo(it->second);
    }
}

}  // namespace

bool lerCabecalho(std::istream& entrada, const std::filesystem::path& caminho, Captura& captura,
                  std::string& erro) {
    captura = Captura{};
    char magica[kMagicaCaptura.size()];
    if (!entrada.read(magica, sizeof magica) || kMagicaCaptura != std::string_view(magica, sizeof magica))
        return falhar(erro, "não é uma captura do Ondaris");

    std::uint64_t tamanho = 0;
    if (!lerTamanhoCabecalho(entrada, tamanho)) return falhar(erro, "cabeçalho inválido");

    std::string texto(static_cast<std::size_t>(tamanho), ' ');
    entrada.read(texto.data(), static_cast<std::streamsize>(tamanho));
    const bool cabecalhoInteiro = static_cast<bool>(entrada);
    const Chaves chaves = lerChaves(texto);
    captura.perfil = lerPerfil(chaves);
    captura.simulado = lerValor(chaves, "simulado") == "1";
    if (!cabecalhoInteiro) return falhar(erro, "cabeçalho inválido");

    double taxa = 0.0;
    double instante = 0.0;
    std::uint64_t disparo = 0;
    std::uint64_t amostras = 0;
    if (!lerNumeroDaChave(chaves, "taxa", taxa) || !lerNumeroDaChave(chaves, "instante", instante) ||
        !lerNumeroDaChave(chaves, "disparo", disparo) || !lerNumeroDaChave(chaves, "amostras", amostras))
        return falhar(erro, "cabeçalho inválido");
    // Taxa e instante precisam ser finitos: entram em divisões e conversões de tempo.
    if (!std::isfinite(taxa) || !std::isfinite(instante) || !(taxa > 0.0) || amostras == 0 ||
        amostras > kMaxAmostrasCaptura)
        return falhar(erro, "cabeçalho inválido");
    if (disparo >= amostras) return falhar(erro, "cabeçalho inválido");
    captura.taxa = taxa;
    captura.instante = instante;
    captura.disparo = disparo;
    captura.amostras = amostras;

    const std::streamoff posicao = entrada.tellg();
    std::error_code ec;
    const std::uintmax_t tamanhoArquivo = std::filesystem::file_size(caminho, ec);
    const std::uint64_t esperado = static_cast<std::uint64_t>(posicao) +
                                   static_cast<std::uint64_t>(captura.perfil.canaisLigados()) * amostras;
    if (posicao < 0 || ec || tamanhoArquivo != esperado) return falhar(erro, "arquivo incompleto");

    lerParte(chaves, captura.parte);
    return true;
}

bool lerCabecalhoCaptura(const std::filesystem::path& caminho, Captura& captura, std::string& erro) {
    std::ifstream entrada(caminho, std::ios::binary);
    return lerCabecalho(entrada, caminho, captura, erro);
}

bool lerCaptura(const std::filesystem::path& caminho, Captura& captura, std::string& erro) {
    std::ifstream entrada(caminho, std::ios::binary);
    if (!lerCabecalho(entrada, caminho, captura, erro)) return false;
    for (int c = 0; c < 4; ++c) {
        if (!captura.perfil.canais[c].ligado) continue;
        auto& codigos = captura.dados[c];
        codigos.reserve(static_cast<std::size_t>(captura.amostras));
        plataforma::sugerirPaginasGrandes(codigos.data(), codigos.capacity());
        codigos.resize(static_cast<std::size_t>(captura.amostras));
        entrada.read(reinterpret_cast<char*>(codigos.data()), static_cast<std::streamsize>(codigos.size()));
    }
    if (!entrada) return falhar(erro, "falha de leitura");
    return true;
}

}  // namespace nucleo
