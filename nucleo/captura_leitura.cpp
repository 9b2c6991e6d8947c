/*
 * Reads capture files, either whole into the capture's vectors or piece by piece into a history.
 * Each route opens the file, parses the header and checks it against the file size before it
 * touches a code. The header goes through a buffered stream; the history routes then note the
 * offset of the first code and read the file by position, without the stream. The capture is reset
 * at the start, so a failed read may leave it partly filled, but never with data from an earlier
 * file.
 */
#include "nucleo/captura.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <memory>
#include <new>
#include <streambuf>

#include "nucleo/captura_historico.h"
#include "nucleo/chaves.h"
#include "nucleo/historico.h"
#include "nucleo/perfil_texto.h"
#include "plataforma/memoria_fisica.h"
#include "plataforma/arquivos.h"

namespace nucleo {

namespace {

bool falhar(std::string& erro, const char* motivo) {
    erro = motivo;
    return false;
}

// Fluxo sobre um arquivo comum já aberto, em blocos; leituras grandes vão direto ao destino.
class FluxoDoArquivo : public std::streambuf {
public:
    explicit FluxoDoArquivo(plataforma::ArquivoComum& arquivo) : arquivo_(arquivo) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        const std::size_t n = arquivo_.ler(posicao_, bloco_, sizeof bloco_);
        posicao_ += n;
        // Zero bytes ends the stream whatever the cause, so the istream sees a failed read as an
        // end of file.
        if (n == 0) return traits_type::eof();
        setg(bloco_, bloco_, bloco_ + n);
        return traits_type::to_int_type(*gptr());
    }

    // Hands over what the block still holds and reads the rest straight into the destination,
    // continuing at posicao_. The block is not refilled here; the next small read does that
    // through underflow. A short count makes the istream read fail.
    std::streamsize xsgetn(char* destino, std::streamsize n) override {
        const std::streamsize doBloco = std::min<std::streamsize>(n, egptr() - gptr());
        if (doBloco > 0) {  // antes da primeira leitura o bloco é nulo
            std::memcpy(destino, gptr(), static_cast<std::size_t>(doBloco));
            gbump(static_cast<int>(doBloco));
        }
        const std::size_t direto =
            arquivo_.ler(posicao_, destino + doBloco, static_cast<std::size_t>(n - doBloco));
        posicao_ += direto;
        return doBloco + static_cast<std::streamsize>(direto);
    }

    // Só a posição atual (tellg).
    pos_type seekoff(off_type deslocamento, std::ios_base::seekdir direcao, std::ios_base::openmode) override {
        if (deslocamento != 0 || direcao != std::ios_base::cur) return pos_type(off_type(-1));
        // posicao_ runs ahead of the reader by the unread part of the block: with 65,536 bytes
        // fetched and 300 consumed, 65,236 are unread and the answer is 300.
        return pos_type(static_cast<off_type>(posicao_) - (egptr() - gptr()));
    }

private:
    plataforma::ArquivoComum& arquivo_;
    // File offset just after the last byte fetched, not the next byte to be handed out.
    std::uint64_t posicao_ = 0;
    char bloco_[65536];
};

// Número do início do valor da chave; o que vem depois do número é ignorado.
// Sem espaço inicial nem "+"; inteiros sem sinal não aceitam "-".
template <typename T>
bool lerNumeroDaChave(const Chaves& chaves, const std::string& chave, T& valor) {
    auto it = chaves.find(chave);
    if (it == chaves.end()) return false;
    const std::string& texto = it->second;
    // Parsed into a local so that valor stays untouched on failure; callers rely on this to keep
    // their defaults.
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
    // At the end of the file get() returns a value that is neither space nor digit, so both loops
    // stop there.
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
            // Held just above the limit so that a long run of digits cannot overflow, while the
            // loop still consumes all of them.
            valor = kMaxCabecalhoCaptura + 1;
        }
    }
    // "-0" passes as zero, "-5" is refused. By now the loop has also taken the character after the
    // last digit, so the stream stands at the first header byte.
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
    // "1e" gives 30, "7x" gives 7, and "x7" gives padrao.
    int alto = digitoHex(p[0]);
    if (alto < 0) return padrao;
    int baixo = digitoHex(p[1]);
    return baixo < 0 ? static_cast<unsigned>(alto) : static_cast<unsigned>(alto * 16 + baixo);
}

std::vector<std::uint16_t> lerResumo(const std::string& texto) {
    std::vector<std::uint16_t> pares;
    pares.reserve(texto.size() / 4);
    // One pair takes four characters; a shorter remainder at the end is dropped.
    for (std::size_t i = 0; i + 4 <= texto.size(); i += 4) {
        // The fallbacks 255 and 0 are the values that change nothing when minimums and maximums
        // are combined, so an unreadable half does not widen the range.
        unsigned minimo = byteHex(texto.data() + i, 255);
        unsigned maximo = byteHex(texto.data() + i + 2, 0);
        pares.push_back(static_cast<std::uint16_t>(minimo | (maximo << 8)));
    }
    return pares;
}

// Fills parte only as far as the keys hold up. Any early return leaves numero at 0, which means
// the capture is not a part; a damaged part key therefore does not make the file unreadable.
void lerParte(const Chaves& chaves, InfoParte& parte) {
    std::int32_t numero = 0;
    double t0 = 0.0;
    const bool temNumero = lerNumeroDaChave(chaves, "parte", numero);
    // Um t0 infinito ou NaN quebraria a linha do tempo da gravação: não é parte. Nem um t0
    // de 1e12 s em diante, que nenhuma gravação alcança (a duração na tela seria absurda).
    if (!lerNumeroDaChave(chaves, "parte_t0_s", t0) || !std::isfinite(t0)) return;
    // Stored before the checks on the number, so t0 may be set in a capture that is not a part;
    // numero is what decides.
    parte.t0 = t0;
    if (!temNumero || numero <= 0 || t0 < 0.0 || t0 >= kMaxTempoDaParte) return;
    parte.numero = numero;
    std::int32_t continua = 0;
    parte.continua = lerNumeroDaChave(chaves, "parte_continua", continua) && continua == 1;
    std::int32_t motivo = 0;
    lerNumeroDaChave(chaves, "parte_motivo", motivo);
    // Out-of-range values are pulled to the nearest end, so 9 becomes 6 and -3 becomes 0; a
    // missing key gives 0.
    parte.motivo = std::clamp(motivo, 0, 6);
    if (auto it = chaves.find("parte_veiculo"); it != chaves.end()) parte.veiculo = it->second;
    for (int c = 0; c < 4; ++c) {
        auto it = chaves.find("parte_resumo_ch" + std::to_string(c + 1));
        if (it != chaves.end() && it->second.size() >= 4) parte.resumo[c] = lerResumo(it->second);
    }
}

// Lê o cabeçalho e deixa o fluxo no primeiro código.
bool lerCabecalho(std::istream& entrada, std::uint64_t tamanhoArquivo, Captura& captura, std::string& erro) {
    captura = Captura{};
    char magica[kMagicaCaptura.size()];
    // The read comes first in the condition, so a file shorter than the magic is refused before
    // its bytes are compared.
    if (!entrada.read(magica, sizeof magica) || kMagicaCaptura != std::string_view(magica, sizeof magica))
        return falhar(erro, "não é uma captura do Ondaris");

    std::uint64_t tamanho = 0;
    if (!lerTamanhoCabecalho(entrada, tamanho)) return falhar(erro, "cabeçalho inválido");

    // The length was already limited to kMaxCabecalhoCaptura, so a damaged file cannot ask for a
    // huge buffer here.
    std::string texto(static_cast<std::size_t>(tamanho), ' ');
    entrada.read(texto.data(), static_cast<std::streamsize>(tamanho));
    // Noted now but tested only after parsing: with a cut header the function still fails, yet the
    // profile and the simulado flag are filled from whatever could be read.
    const bool cabecalhoInteiro = static_cast<bool>(entrada);
    const Chaves chaves = lerChaves(texto);
    captura.perfil = lerPerfil(chaves);
    captura.simulado = lerValor(chaves, "simulado") == "1";
    if (!cabecalhoInteiro) return falhar(erro, "cabeçalho inválido");

    // Kept in locals until all checks pass, so a refused header leaves these four fields of the
    // capture at zero.
    double taxa = 0.0;
    double instante = 0.0;
    std::uint64_t disparo = 0;
    std::uint64_t amostras = 0;
    if (!lerNumeroDaChave(chaves, "taxa", taxa) || !lerNumeroDaChave(chaves, "instante", instante) ||
        !lerNumeroDaChave(chaves, "disparo", disparo) || !lerNumeroDaChave(chaves, "amostras", amostras))
        return falhar(erro, "cabeçalho inválido");
    // Taxa e instante precisam ser finitos: entram em divisões e conversões de tempo; uma taxa
    // muito acima da do aparelho faria amostras por pixel sem sentido.
    if (!taxaAceita(taxa) || !std::isfinite(instante) || amostras == 0 || amostras > kMaxAmostrasCaptura)
        return falhar(erro, "cabeçalho inválido");
    // The trigger is an index into the samples: 1000 samples allow 0 to 999.
    if (disparo >= amostras) return falhar(erro, "cabeçalho inválido");
    captura.taxa = taxa;
    captura.instante = instante;
    captura.disparo = disparo;
    captura.amostras = amostras;

    const std::streamoff posicao = entrada.tellg();
    // The size must match exactly, so extra bytes fail as well as missing ones. With the first
    // code at 400, two enabled channels and 1000 samples, the file must have 2400 bytes. The limit
    // on amostras checked above keeps the product far from overflow, and a failed tellg is caught
    // by the posicao < 0 test below.
    const std::uint64_t esperado = static_cast<std::uint64_t>(posicao) +
                                   static_cast<std::uint64_t>(captura.perfil.canaisLigados()) * amostras;
    if (posicao < 0 || tamanhoArquivo != esperado) return falhar(erro, "arquivo incompleto");

    // Comes last, so the part data is filled only for a file already accepted.
    lerParte(chaves, captura.parte);
    return true;
}

// Um caminho que não abre como arquivo comum (ausente, pasta, FIFO, dispositivo) não é captura.
bool abrirCaptura(const std::filesystem::path& caminho, plataforma::ArquivoComum& arquivo, std::string& erro) {
    // The system's reason is dropped, and the user gets the same message as for a wrong magic.
    std::string motivo;
    return arquivo.abrir(caminho, motivo) || falhar(erro, "não é uma captura do Ondaris");
}

}  // namespace

bool lerCabecalhoCaptura(const std::filesystem::path& caminho, Captura& captura, std::string& erro) {
    plataforma::ArquivoComum arquivo;
    captura = Captura{};
    if (!abrirCaptura(caminho, arquivo, erro)) return false;
    FluxoDoArquivo fluxo(arquivo);
    std::istream entrada(&fluxo);
    // The size check inside covers the codes too, so a truncated file is noticed without reading
    // them.
    return lerCabecalho(entrada, arquivo.tamanho(), captura, erro);
}

bool lerCaptura(const std::filesystem::path& caminho, Captura& captura, std::string& erro) {
    plataforma::ArquivoComum arquivo;
    captura = Captura{};
    if (!abrirCaptura(caminho, arquivo, erro)) return false;
    FluxoDoArquivo fluxo(arquivo);
    std::istream entrada(&fluxo);
    if (!lerCabecalho(entrada, arquivo.tamanho(), captura, erro)) return false;
    for (int c = 0; c < 4; ++c) {
        if (!captura.perfil.canais[c].ligado) continue;
        auto& codigos = captura.dados[c];
        // Reserve, hint and resize go in this order because resize writes zeros over the whole
        // block; the hint has to arrive before those pages are first touched.
        codigos.reserve(static_cast<std::size_t>(captura.amostras));
        plataforma::sugerirPaginasGrandes(codigos.data(), codigos.capacity());
        codigos.resize(static_cast<std::size_t>(captura.amostras));
        entrada.read(reinterpret_cast<char*>(codigos.data()), static_cast<std::streamsize>(codigos.size()));
    }
    // One test is enough for all channels: once a read fails the stream stays failed, and later
    // reads do nothing.
    if (!entrada) return falhar(erro, "falha de leitura");
    return true;
}

unsigned bitsParaAmostras(std::uint64_t amostras) {
    // 3584 samples plus 512 make exactly 4096 and fit in 12 bits; 4096 samples need 4608 and so
    // take 13.
    unsigned n = 12;
    while ((std::uint64_t{1} << n) < amostras + 512) ++n;
    return n;
}

namespace {

// Os códigos do arquivo, depois do cabeçalho em `inicio`, no fim do histórico, pedaço a pedaço.
// Os canais ligados vêm um depois do outro no arquivo; cada pedaço lê o mesmo trecho de todos.
bool acrescentarCodigos(plataforma::ArquivoComum& arquivo, std::uint64_t inicio, const Captura& captura,
                        Historico& historico, std::string& erro) {
    // Limits the working memory to 1 MiB for each enabled channel, however long the capture is.
    constexpr std::uint64_t pedaco = 1 << 20;
    std::array<std::vector<std::uint8_t>, kCanais> codigos;
    std::array<std::uint64_t, kCanais> deslocamento{};
    std::uint64_t ligados = 0;
    for (int c = 0; c < kCanais; ++c) {
        if (!captura.perfil.canais[c].ligado) continue;
        // Disabled channels take no space in the file, so the offset counts only the enabled ones
        // before this. With inicio 400, 1000 samples and only channels 0 and 2 enabled, the
        // offsets are 400 and 1400.
        deslocamento[c] = inicio + ligados++ * captura.amostras;
        codigos[c].resize(static_cast<std::size_t>(std::min(pedaco, captura.amostras)));
    }
    for (std::uint64_t feitas = 0; feitas < captura.amostras;) {
        const std::uint64_t n = std::min(pedaco, captura.amostras - feitas);
        std::array<const std::uint8_t*, Historico::canais> ponteiros{};
        for (int c = 0; c < kCanais; ++c) {
            // The header check guarantees at least one sample, so a buffer is empty only when its
            // channel is disabled; its pointer stays null.
            if (codigos[c].empty()) continue;
            if (arquivo.ler(deslocamento[c] + feitas, codigos[c].data(), static_cast<std::size_t>(n)) != n)
                return falhar(erro, "falha de leitura");
            ponteiros[c] = codigos[c].data();
        }
        // Runs only after every enabled channel has delivered this piece, so a read failure leaves
        // whole pieces in the history and no channel ahead of another.
        historico.acrescentar(ponteiros, n);
        feitas += n;
    }
    return true;
}

// Abre o arquivo e lê o cabeçalho; `inicio` fica no primeiro código.
bool abrirComCabecalho(const std::filesystem::path& caminho, plataforma::ArquivoComum& arquivo, Captura& captura,
                       std::uint64_t& inicio, std::string& erro) {
    captura = Captura{};
    if (!abrirCaptura(caminho, arquivo, erro)) return false;
    FluxoDoArquivo fluxo(arquivo);
    std::istream entrada(&fluxo);
    if (!lerCabecalho(entrada, arquivo.tamanho(), captura, erro)) return false;
    // Has to come from the stream, which knows how much of its read-ahead block was consumed. From
    // here on the caller reads the file by offset and the stream is gone.
    inicio = static_cast<std::uint64_t>(entrada.tellg());
    return true;
}

}  // namespace

bool lerCapturaNoHistorico(const std::filesystem::path& caminho, Captura& captura,
                           std::unique_ptr<Historico>& historico, std::string& erro) {
    plataforma::ArquivoComum arquivo;
    std::uint64_t inicio = 0;
    if (!abrirComCabecalho(caminho, arquivo, captura, inicio, erro)) return false;
    std::unique_ptr<Historico> novo;
    try {
        // Only this allocation is turned into an error message; the samples are read later,
        // outside the try.
        novo = std::make_unique<Historico>(bitsParaAmostras(captura.amostras));
    } catch (const std::bad_alloc&) {
        return falhar(erro, "memória insuficiente");
    }
    // Opens the stretch that the codes below are appended to, so it must come first.
    novo->novoTrecho(captura.taxa, captura.instante, motivoArquivo, captura.perfil.ajustesAquisicao(false));
    if (!acrescentarCodigos(arquivo, inicio, captura, *novo, erro)) return false;
    // The caller's history is replaced only now, after the last read succeeded. Until this line
    // the old and the new one are both in memory.
    historico = std::move(novo);
    return true;
}

bool acrescentarCaptura(const std::filesystem::path& caminho, const Captura& esperada, Captura& captura,
                        Historico& historico, std::string& erro) {
    plataforma::ArquivoComum arquivo;
    std::uint64_t inicio = 0;
    if (!abrirComCabecalho(caminho, arquivo, captura, inicio, erro)) return false;
    // Checked before the first sample is appended, because the history given here is the caller's
    // own and samples already added are not taken back.
    if (captura.amostras != esperada.amostras || captura.taxa != esperada.taxa ||
        captura.perfil.canaisLigados() != esperada.perfil.canaisLigados())
        return falhar(erro, "o arquivo mudou depois de aberto");
    return acrescentarCodigos(arquivo, inicio, captura, historico, erro);
}

}  // namespace nucleo
