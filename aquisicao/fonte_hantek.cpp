/*
 * Drives the oscilloscope through the vendor library, taking either one triggered block per read
 * or a continuous roll. abrir resolves the library's entry points before opening the device,
 * aplicar translates the settings and picks the mode, and ler dispatches on that mode. Both read
 * paths find their 16-bit samples in the buffers of dll, and copiar narrows them to bytes. ler
 * reports the device as lost until aplicar has stored a sample count.
 */
#include "aquisicao/fonte_hantek.h"

#include <algorithm>
#include <bit>

#include "fabricante/cache_handle.h"
#include "fabricante/caminho_dll.h"
#include "fabricante/programa_hantek.h"
#include "plataforma/relogio.h"

namespace aquisicao {

namespace {

constexpr double limiteDoBloco = 0.5;      // segundos de espera pelo disparo
constexpr std::uint64_t semDadosMs = 2000;  // rolagem parada por mais que isso: aparelho perdido

}  // namespace

// dll keeps a pointer to this object's own funcoes, so the object must stay at one address once
// built.
Hantek::Hantek() : caminhoDll(fabricante::caminhoDaDll()) { dll.funcoes = &funcoes; }

Hantek::Hantek(const fabricante::BuscaSimbolo& tabela) : Hantek() {
    std::string ignorado;
    funcoes.resolver(tabela, ignorado);
}

bool Hantek::abrir(std::string& erro) {
    if (fabricante::programaDaHantekAberto()) {
        erro = "Feche o programa da Hantek (Scope.exe)";
        return false;
    }
    if (!funcoes.carregar(caminhoDll, erro)) return false;
    return dll.abrir(erro);
}

void Hantek::fechar() { fabricante::soltarHandleCache(); }

bool Hantek::aplicar(const nucleo::AjustesAquisicao& a, double& taxa, std::string& erro) {
    fabricante::AjustesDll d;
    std::uint32_t ligados = 0;
    for (int i = 0; i < nucleo::canaisAquisicao; ++i) {
        const nucleo::CanalAquisicao& c = a.canais[std::size_t(i)];
        if (c.ligado != 0) ligados |= 1u << i;
        d.vdiv[std::size_t(i)] = c.vdiv;
        // Zero goes to the library inverted, 200 becoming 55; the trigger level below is inverted
        // the same way so that both stay on one scale.
        d.zero[std::size_t(i)] = 255 - std::clamp(c.zero, 0, 255);
        d.acoplamento[std::size_t(i)] = c.acoplamento;
    }
    if (ligados == 0) {
        erro = "Ligue pelo menos um canal";
        return false;
    }
    // ligados is not zero here, so the lowest set bit exists: mask 1010 in binary gives primeiro 1
    // and n 2.
    const int primeiro = std::countr_zero(ligados);
    const int n = std::popcount(ligados);
    // Three channels take the space of four, so each gets 65536 / 4 = 16384 samples, not a third.
    const std::int32_t posicoes = n == 3 ? 4 : n;
    d.canais = std::int32_t(ligados);
    d.baseTempo = a.baseTempo;
    d.rolagem = a.modoRapido == 0;
    d.fonteDisparo = primeiro;
    d.amostras = std::uint32_t(65536 / posicoes);

    modoBloco = a.modoRapido != 0;
    proximoBloco = 0.0;
    limiteBlocos = a.fotosPorSegundo > 0 ? a.fotosPorSegundo : 0;
    if (modoBloco) {
        const std::int32_t maximo = 65024 / posicoes;
        if (a.amostras < 0 || a.amostras > maximo) {
            d.amostras = std::uint32_t(maximo);
        } else {
            // Rounds down to a multiple of 512 but never to zero: 1300 becomes 1024 and 300
            // becomes 512.
            d.amostras = std::uint32_t(std::max(a.amostras / 512 * 512, 512));
        }
        d.preDisparo = std::clamp(a.preDisparo, 0, 100);
        d.fonteDisparo = std::clamp(a.fonteDisparo, 0, 3);
        // A trigger source that is switched off is replaced by the first enabled channel.
        if ((ligados >> d.fonteDisparo & 1u) == 0) d.fonteDisparo = primeiro;
        d.bordaDescida = a.bordaDescida != 0 ? 1 : 0;
        d.nivelDisparo = 255 - std::clamp(a.nivelDisparo, 0, 255);
    }
    if (!dll.ajustar(d, erro)) return false;
    plataforma::dormirMs(60);
    taxa = funcoes.dsoGetSampleRate(fabricante::Palavra(dll.indice));
    amostrasPorLeitura = d.amostras;
    if (!modoBloco) {
        lacunasVistas = 0;
        // Restarts the silence clock; otherwise time spent before this roll would count towards
        // semDadosMs and the first empty read could report a lost device.
        ultimoDado = plataforma::tiquesMs();
        if (!dll.iniciarRolagem()) {
            erro = "O aparelho não iniciou a captura";
            return false;
        }
    }
    return true;
}

ResultadoLeitura Hantek::ler(Canais& canais) {
    // Sem aparelho aberto e ajustado não há o que ler.
    if (dll.indice < 0 || amostrasPorLeitura == 0) return {aparelhoPerdido, 0};
    return modoBloco ? lerBloco(canais) : lerRolagem(canais);
}

ResultadoLeitura Hantek::lerBloco(Canais& canais) {
    const double agora = double(plataforma::tiquesMs()) / 1000.0;
    if (proximoBloco > agora) return {leituraVazia, 0};
    fabricante::TemposBloco tempos;
    const int status = dll.lerBloco(limiteDoBloco, tempos, nullptr);
    if (status == fabricante::capturaTempoEsgotado) return {leituraVazia, 0};
    // Falha de USB, guarda danificada ou cancelamento: reconectar.
    if (status != fabricante::capturaOk) return {aparelhoPerdido, 0};
    const std::size_t n = amostrasPorLeitura;
    // copiar reads n words from each buffer without checking, so a short buffer has to stop here.
    const bool cabe = std::all_of(dll.buffers.begin(), dll.buffers.end(),
                                  [n](const std::vector<fabricante::Palavra>& b) { return b.size() >= n; });
    if (n == 0 || !cabe) return {leituraVazia, 0};
    copiar(canais, n);
    // Agenda regular: um bloco atrasado não compensa mais que um período.
    if (limiteBlocos > 0) {
        const double periodo = 1.0 / limiteBlocos;
        // With a limit of 10 the period is 0.1 s. A block due at 5.00 and read at 5.03 puts the
        // next at 5.10; one read at 5.40 puts it at 5.40, and the missed ones are not made up.
        proximoBloco = std::max(agora - periodo, proximoBloco) + periodo;
    }
    return {leituraBloco, std::int32_t(n)};
}

ResultadoLeitura Hantek::lerRolagem(Canais& canais) {
    const int r = dll.lerRolagem();
    if (r < 0) return {aparelhoPerdido, 0};
    // A new gap outranks the samples of this read, which are not delivered, so the caller cannot
    // join data across it. It also counts as a sign of life.
    if (dll.lacunas != lacunasVistas) {
        lacunasVistas = dll.lacunas;
        ultimoDado = plataforma::tiquesMs();
        return {leituraPerdida, 0};
    }
    if (r == 0) return {plataforma::tiquesMs() - ultimoDado > semDadosMs ? aparelhoPerdido : leituraVazia, 0};
    ultimoDado = plataforma::tiquesMs();
    std::size_t n = std::size_t(r);
    // The shortest buffer sets the count, which keeps the copy in bounds and the four channels
    // equally long.
    for (const auto& b : dll.buffers) n = std::min(n, b.size());
    copiar(canais, n);
    return {leituraContinua, std::int32_t(n)};
}

void Hantek::copiar(Canais& canais, std::size_t n) const {
    for (std::size_t c = 0; c < canais.size(); ++c) {
        canais[c].resize(n);
        const auto& origem = dll.buffers[c];
        // The limit comes before the narrowing: 256 cast straight to a byte would wrap to 0
        // instead of staying at the top.
        std::transform(origem.begin(), origem.begin() + std::ptrdiff_t(n), canais[c].begin(),
                       [](fabricante::Palavra v) { return std::uint8_t(std::min<fabricante::Palavra>(v, 255)); });
    }
}

std::unique_ptr<Fonte> criarHantek() { return std::make_unique<Hantek>(); }

}  // namespace aquisicao
