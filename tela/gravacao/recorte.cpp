/*
 * Turns a chosen stretch of samples into a new capture file, placed beside its source or put in
 * its place. The range comes from the screen or from the time rulers, the profile is refitted to
 * that range, and a free name is sought beside the source; executarRecorte takes such values
 * packed in its request. It writes the new capture and tries its note before it touches the
 * source, so a failed save leaves the source where it was. Note paths, note writing and the trash
 * come in as callbacks.
 */
#include "tela/gravacao/recorte.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "nucleo/captura.h"
#include "nucleo/captura_historico.h"
#include "nucleo/caminhos.h"
#include "nucleo/formatacao.h"
#include "nucleo/historico.h"
#include "plataforma/lixeira.h"
#include "tela/vista_do_sinal.h"

namespace fs = std::filesystem;

namespace tela {

namespace {

constexpr int kMaximoDeNomes = 10000;

// Amostra do tempo t (segundos da vista), presa a [menor, maior] e truncada.
std::uint64_t amostraPresa(double vista, double t, double taxa, double menor, double maior) {
    // The time is relative to sample `vista`: with vista 1000 and 1000 samples per second, t = 0.5
    // gives 1500 and t = -0.25 gives 750. The clamp must come before the cast, because converting
    // a negative double to an unsigned integer is undefined.
    const double x = std::clamp(vista + t * taxa, menor, maior);
    return static_cast<std::uint64_t>(x);
}

// The return value says whether the answer is known, and `existe` holds the answer only when it is
// true. A symbolic link is not followed, so a link with a missing target still counts as a taken
// name.
bool existeOuIncerto(const fs::path& caminho, bool& existe, std::string& erro) {
    std::error_code ec;
    const fs::file_status estado = fs::symlink_status(caminho, ec);
    // A missing file or parent may be reported through `ec`; those two codes mean the name is
    // free, while others, such as denied access, leave it unknown.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        erro = "não foi possível conferir o nome " + nucleo::caminhoParaMostrar(caminho.filename()) + " (" +
               ec.message() + ")";
        return false;
    }
    existe = !ec && fs::exists(estado);
    return true;
}

bool existe(const fs::path& caminho) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(caminho, ec));
}

std::string nomeParaMensagem(const fs::path& caminho) { return nucleo::caminhoParaMostrar(caminho.filename()); }

}  // namespace

bool trechoDoRecorte(const VistaDoSinal& vista, bool reguasDeTempo, double reguaT1, double reguaT2,
                     std::uint64_t& de, std::uint64_t& ate) {
    // These pointers are dereferenced further down, so this test has to stay first.
    if (!vista.vistaPosicionada || !vista.trecho || !vista.historico) return false;
    if (!amostrasNaTela(vista, de, ate)) return false;
    if (reguasDeTempo) {
        const nucleo::TrechoHist& g = *vista.trecho;
        // A NaN would pass through the clamp and reach the integer cast. Writing the rate test as
        // a negated `>` rejects a NaN rate along with zero and negative ones.
        if (!std::isfinite(reguaT1) || !std::isfinite(reguaT2) || !(g.taxa > 0.0)) return false;
        // The history may begin later than the stretch does, so the lower limit is the later of
        // the two starts.
        const double menor = static_cast<double>(std::max(g.primeiro, vista.historico->primeiro()));
        const double maior = static_cast<double>(g.fim);
        const double v = static_cast<double>(vista.amostraDaVista);
        de = amostraPresa(v, std::min(reguaT1, reguaT2), g.taxa, menor, maior);
        ate = amostraPresa(v, std::max(reguaT1, reguaT2), g.taxa, menor, maior);
    }
    return de + 1 < ate;
}

std::string textoDaDuracaoDoRecorte(double segundos) { return nucleo::formatarComPrefixo(segundos, "s", 4).texto(); }

bool nomeDoRecorte(const fs::path& fonte, bool gravacao, fs::path& nome, std::string& erro) {
    fs::path limpa = fonte.lexically_normal();
    // A path ending in a separator has an empty filename; stepping to the parent turns "x/pasta/"
    // into "x/pasta", so the name is built beside the folder and not inside it.
    if (limpa.filename().empty()) limpa = limpa.parent_path();
    const fs::path base = gravacao ? limpa.filename() : limpa.stem();
    for (int n = 1; n <= kMaximoDeNomes; ++n) {
        fs::path candidato = limpa.parent_path() / base;
        // Appending, unlike replacing the extension, keeps dots in the base: "a.b.vtl" yields
        // "a.b_recorte.vtl", then "a.b_recorte_2.vtl".
        candidato += n == 1 ? "_recorte.vtl" : "_recorte_" + std::to_string(n) + ".vtl";
        bool existe = false;
        if (!existeOuIncerto(candidato, existe, erro)) return false;
        if (!existe) {
            nome = candidato;
            return true;
        }
    }
    erro = "nenhum nome livre ao lado do original";
    return false;
}

nucleo::Anotacao notaDoRecorte(const nucleo::Anotacao& doArquivo, std::vector<nucleo::MarcaAnotacao> marcas) {
    nucleo::Anotacao nota;
    nota.anotacao = doArquivo.anotacao;
    nota.km = doArquivo.km;
    nota.momento = doArquivo.momento;
    nota.marcas = std::move(marcas);
    return nota;
}

bool mandarParaLixeira(const std::vector<fs::path>& caminhos) {
    std::string erro;
    std::vector<fs::path> levados;
    for (const fs::path& caminho : caminhos) {
        fs::path naLixeira;
        if (plataforma::moverParaLixeira(caminho, erro, naLixeira)) {
            levados.push_back(naLixeira);
            continue;
        }
        // Entries are pushed in input order and the loop stops at the first failure, so levados[j]
        // is where caminhos[j] went. The return goes through the pairs from last to first.
        for (std::size_t j = levados.size(); j-- > 0;) plataforma::tirarDaLixeira(levados[j], caminhos[j], erro);
        return false;
    }
    return true;
}

// Needs ate > de and a nonzero rate, since both are used in divisions. For de 1000, ate 3000,
// disparo 1500 and 1,000,000 samples per second, the window is 0.002 s and the pre-trigger 0.25.
nucleo::Perfil perfilDoRecorte(const nucleo::Perfil& perfil, std::uint64_t de, std::uint64_t ate,
                               std::uint64_t disparo, double taxa) {
    nucleo::Perfil p = perfil;
    const double amostras = static_cast<double>(ate - de);
    p.janela_s = amostras / taxa;
    // Each operand is converted before subtracting because a trigger earlier than `de` would wrap
    // in unsigned arithmetic; as doubles it goes negative and is clamped to 0.
    p.pre_disparo = std::clamp((static_cast<double>(disparo) - static_cast<double>(de)) / amostras, 0.0, 1.0);
    return p;
}

ResultadoDoRecorte executarRecorte(const PedidoDeRecorte& pedido, const ServicosDoRecorte& servicos) {
    ResultadoDoRecorte r;
    const auto falha = [&r](std::string texto, fs::path abrir) {
        r.mensagem = std::move(texto);
        r.erro = true;
        r.abrir = std::move(abrir);
        return r;
    };
    const bool substituir = pedido.substituir && !pedido.gravacao;
    // When replacing, the capture is first written under a temporary name in the source's own
    // folder: "teste.vtl" gives "teste.recorte.tmp". The later rename then stays within one
    // directory.
    const fs::path alvo = substituir ? fs::path(pedido.fonte).replace_extension(".recorte.tmp") : pedido.novo;

    nucleo::Captura captura;
    if (!pedido.historico || !nucleo::extrairCaptura(*pedido.historico, pedido.perfil, pedido.de, pedido.ate,
                                                     pedido.disparo, captura)) {
        return falha("O recorte NÃO foi salvo: não foi possível separar o trecho", pedido.fonte);
    }
    // The extraction call is not given this flag, so it is set here, before the file is saved.
    captura.simulado = pedido.simulado;
    std::string erro;
    if (!nucleo::salvarCaptura(captura, alvo, erro)) return falha("O recorte NÃO foi salvo: " + erro, {});

    std::string erroDaNota;
    // A note failure does not stop the crop. Its text is kept apart because `erro` is only a
    // working buffer, and it is reported at the end.
    if (servicos.gravarNota && !servicos.gravarNota(alvo, erro)) {
        erroDaNota = "O recorte foi salvo, mas a anotação não: " + erro;
    }
    const fs::path notaDoAlvo = servicos.caminhoDaNota(alvo);

    if (substituir) {
        std::vector<fs::path> originais{pedido.fonte};
        const fs::path notaDaFonte = servicos.caminhoDaNota(pedido.fonte);
        if (existe(notaDaFonte)) originais.push_back(notaDaFonte);
        std::error_code ec;
        // The source and its existing note go in one call, so they are handled as a group. On
        // refusal the temporary files are removed; the error_code overload keeps a missing note
        // from throwing.
        if (!servicos.lixeira(originais)) {
            fs::remove(alvo, ec);
            fs::remove(notaDoAlvo, ec);
            return falha("O original não foi para a Lixeira. Nada mudou", pedido.fonte);
        }
        // This can run only after the source has left its name. The capture is renamed first, and
        // the note follows only if that worked.
        fs::rename(alvo, pedido.fonte, ec);
        if (!ec && existe(notaDoAlvo)) fs::rename(notaDoAlvo, notaDaFonte, ec);
        if (ec) {
            return falha("O original está na Lixeira, mas o recorte ficou com outro nome: " + nomeParaMensagem(alvo),
                         {});
        }
        r.mensagem = "Original substituído pelo recorte. O antigo está na Lixeira";
        r.abrir = pedido.fonte;
    } else {
        r.mensagem = "Recorte salvo: " + nomeParaMensagem(alvo);
        // The whole recording is sent off only once the crop is on disk; a refusal changes the
        // message but does not set r.erro.
        if (pedido.gravacao && pedido.lixeiraDaGravacao) {
            r.mensagem += servicos.lixeira({pedido.fonte}) ? ". A gravação inteira foi para a Lixeira"
                                                           : ". A gravação NÃO foi para a Lixeira";
        }
        r.abrir = alvo;
    }
    if (!erroDaNota.empty()) {
        r.mensagem = erroDaNota;
        r.erro = true;
    }
    return r;
}

}  // namespace tela
