#include "nucleo/arquivo_atomico.h"

#include <array>
#include <streambuf>
#include <system_error>

#include "nucleo/caminhos.h"
#include "plataforma/arquivos.h"
#include "plataforma/texto_do_erro.h"

namespace nucleo {

namespace {

// Fluxo sobre o arquivo novo, com um buffer próprio; escritas grandes vão direto. A
// primeira falha fica em `motivo` e o fluxo passa a recusar tudo.
class SaidaNoArquivo : public std::streambuf {
public:
    SaidaNoArquivo(plataforma::ArquivoNovo& arquivo, std::string& motivo) : arquivo_(arquivo), motivo_(motivo) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }

protected:
    int_type overflow(int_type c) override {
        if (!esvaziar()) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (n < static_cast<std::streamsize>(buffer_.size())) return std::streambuf::xsputn(s, n);
        if (!esvaziar() || !arquivo_.escrever(s, static_cast<std::size_t>(n), motivo_)) return 0;
        return n;
    }
    int sync() override { return esvaziar() ? 0 : -1; }

private:
    bool esvaziar() {
        const auto n = static_cast<std::size_t>(pptr() - pbase());
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return n == 0 || arquivo_.escrever(buffer_.data(), n, motivo_);
    }

    plataforma::ArquivoNovo& arquivo_;
    std::string& motivo_;
    std::array<char, 64 * 1024> buffer_;
};

// A falha com a causa entre parênteses, quando o sistema deu uma.
std::string comCausa(const char* falha, const std::string& causa) {
    return causa.empty() ? falha : std::string(falha) + " (" + causa + ")";
}

// O temporário nasce agora: um arquivo velho ou um atalho com o nome dele sai antes (o
// atalho, nunca o alvo); uma pasta, um FIFO ou um dispositivo ficam, e a gravação falha.
// O temporário criado aqui e não terminado é apagado.
bool gravarTemporario(const std::filesystem::path& temporario, const EscritorArquivo& escrever, std::string& motivo) {
    if (!plataforma::tirarArquivoOuAtalho(temporario, motivo)) {
        motivo = caminhoParaMostrar(temporario.filename()) + ": " + motivo;
        return false;
    }
    plataforma::ArquivoNovo arquivo;
    if (!arquivo.criar(temporario, motivo)) return false;
    const auto apagar = [&temporario] {
        std::string ignorado;
        plataforma::tirarArquivoOuAtalho(temporario, ignorado);
    };
    bool certo = false;
    {
        SaidaNoArquivo buffer(arquivo, motivo);
        std::ostream saida(&buffer);
        try {
            escrever(saida);
            saida.flush();
        } catch (...) {
            apagar();
            throw;
        }
        certo = saida.good();
    }
    certo = arquivo.concluir(motivo) && certo;
    if (!certo) apagar();
    return certo;
}

}  // namespace

bool gravarArquivoAtomico(const std::filesystem::path& destino, const EscritorArquivo& escrever,
                          std::string& erro) {
    std::error_code ec;
    const std::filesystem::path pasta = destino.parent_path();
    if (!pasta.empty()) std::filesystem::create_directories(pasta, ec);

    std::filesystem::path temporario = destino;
    temporario += ".tmp";
    std::string motivo;
    if (!gravarTemporario(temporario, escrever, motivo)) {
        erro = comCausa("não foi possível gravar o arquivo", motivo);
        return false;
    }
    std::filesystem::rename(temporario, destino, ec);
    if (ec) {
        erro = comCausa("não foi possível concluir o arquivo", plataforma::textoDoErro(ec.value()));
        return false;
    }
    if (!pasta.empty()) plataforma::sincronizarNoDisco(pasta);
    return true;
}

bool gravarTexto(const std::filesystem::path& caminho, std::string_view texto, std::string& erro) {
    const auto escrever = [texto](std::ostream& saida) {
        saida.write(texto.data(), static_cast<std::streamsize>(texto.size()));
    };
    return gravarArquivoAtomico(caminho, escrever, erro);
}

}  // namespace nucleo
