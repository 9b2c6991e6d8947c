// A linha de estado que os ganchos de automação gravam em "monitor.txt".
#include <algorithm>
#include <locale>
#include <sstream>

#include "analise/medidas/regras_da_busca.h"
#include "analise/medidas/vigia.h"
#include "analise/perfil/analise_perfil.h"
#include "nucleo/caminhos.h"
#include "nucleo/diferenca.h"
#include "nucleo/filtro_tela.h"
#include "nucleo/formatacao.h"
#include "nucleo/opcoes_demo.h"
#include "nucleo/tipo_analise.h"
#include "tela/app.h"
#include "tela/gravacao/fim_da_gravacao.h"
#include "tela/gravacao/referencia.h"
#include "tela/telas_do_programa.h"

namespace tela {

namespace {

std::string n(double x, unsigned decimais) { return nucleo::formatarNumero(x, decimais); }

void pecaMedidas(std::ostream& s, const App::Resultado& r) {
    for (std::size_t c = 0; c < nucleo::kCanais; ++c) {
        // A channel without a measurement leaves no piece at all, so a reader has to go by the CH
        // label and not by position.
        if (!r.medido[c]) continue;
        const nucleo::MedidasCanal& m = r.canais[c];
        // Channels count from 0 in memory and from 1 in the text. The pulse is held in seconds:
        // 0.0025 comes out as "2500.0 us".
        s << "; CH" << c + 1 << ' ' << n(m.nivelBaixo, 3) << '/' << n(m.nivelAlto, 3) << " V " << n(m.frequencia, 3)
          << " Hz baixo " << n(m.pulsoBaixo * 1e6, 1) << " us";
    }
}

void pecaReferencia(std::ostream& s, const Referencia& r, const App::Resultado& medidas) {
    s << "; referencia " << r.nome << " fator " << r.fatorTempo << " atraso " << r.deslocamentoTempo << " zero "
      << r.disparo;
    for (std::size_t c = 0; c < nucleo::kCanais; ++c) {
        if (!medidas.medido[c]) continue;
        const nucleo::MedidasCanal& m = medidas.canais[c];
        s << " CH" << c + 1 << ' ' << n(m.nivelAlto, 3) << " V baixo " << n(m.pulsoBaixo * 1e6, 1);
    }
}

void pecaGraus(std::ostream& s, const nucleo::CacheGraus& c) {
    const nucleo::EscalaGraus& e = c.escala;
    // Without any segment the error text takes the place of the status word; with segments, "sem
    // fase" means that the scale exists but its phase was not identified.
    s << "; graus " << (e.trechos.empty() ? e.erro : e.faseIdentificada ? "ok" : "sem fase");
    s << " ciclo " << (!c.cicloValido ? "nenhum" : c.cicloInteiro ? "inteiro" : "cortado");
    for (const nucleo::PulsosEmGraus& p : c.pulsosEmGraus) {
        s << " CH" << p.canal + 1 << ' ' << n(p.inicio, 2) << " dura " << n(p.largura, 2) << " var "
          << n(p.dispersao, 2) << " n " << p.pulsos;
    }
}

void pecaMascara(std::ostream& s, const Mascara& m, const ConferenciaMascara& c, std::int32_t salvas) {
    s << "; mascara " << m.nome << " testadas " << c.conferidas << " fora " << c.fora << " na tela " << c.falhas.size()
      << " salvas " << salvas;
    // back() needs a non-empty list, so the last failure is printed only when there is one; its
    // time goes from seconds to milliseconds.
    if (!c.falhas.empty()) {
        const FalhaMascara& f = c.falhas.back();
        s << " ultima CH" << f.canal + 1 << " em " << n(f.tempo * 1000.0, 2) << " ms";
    }
}

void pecaGravador(std::ostream& s, const Gravador& g) {
    // One copy of the state feeds the whole piece, so seconds, parts and bytes come from the same
    // reading.
    const EstadoGravacao e = g.estado();
    s << "; gravador " << (g.parado() ? "parado " : "gravando ") << e.segundos << " s " << e.partes << " partes "
      << e.bytes << " bytes " << e.interrupcoes << " interrupcoes " << e.erro;
}

void pecaGravacao(std::ostream& s, const App& app) {
    const std::vector<SegmentoDeTempo>& partes = app.janelaGravacao.segmentos;
    // With no part loaded both ends become 0, because front() and back() are not valid on an empty
    // vector. Otherwise the end is the start of the last part plus its length: t0 = 12 s with
    // 50000 samples at 100000 per second ends at 12.5 s.
    const double inicio = partes.empty() ? 0.0 : partes.front().t0;
    const double fim = partes.empty() ? 0.0 : partes.back().t0 + static_cast<double>(partes.back().amostras) /
                                                                  partes.back().taxa;
    s << "; gravacao " << fimDaGravacao(*app.gravacaoAberta) << " s, carregado " << inicio << " a " << fim
      << ", em " << app.janelaGravacao.tempoDaAmostra(app.amostraDaVista) << ", marcas "
      << app.marcasDaGravacaoAberta.size();
}

void pecaTendencias(std::ostream& s, const std::vector<nucleo::Tendencia>& lista) {
    for (const nucleo::Tendencia& t : lista) {
        double menor = 0.0;
        double maior = 0.0;
        for (std::size_t i = 0; i < t.pontos.size(); ++i) {
            const double v = t.pontos[i].valor;
            // The first point seeds both extremes; starting from 0 would give a false minimum to a
            // series that is wholly positive. Points 3, 5, 4 print "3 a 5", and an empty series
            // prints "0 a 0".
            menor = i == 0 ? v : std::min(menor, v);
            maior = i == 0 ? v : std::max(maior, v);
        }
        s << "; tendencia CH" << t.canal + 1 << " tipo " << t.tipo << ' ' << t.pontos.size() << " pontos " << menor
          << " a " << maior << " lacunas " << t.serie().size();
    }
}

void pecaRoda(std::ostream& s, const nucleo::AnaliseRoda& a) {
    // Below rodaUmaVolta the turns are reported as 0 whatever the vector holds, which also keeps
    // the count of invalid turns at 0.
    const bool comVoltas = a.estado >= nucleo::rodaUmaVolta;
    const std::size_t voltas = comVoltas ? a.voltas.size() : 0;
    std::size_t fora = 0;
    for (std::size_t i = 0; i < voltas; ++i) fora += !a.voltas[i].valida;
    s << "; roda " << a.estado << ' ' << a.dentesPorVolta << '-' << a.dentesNaFalha << ' ' << n(a.rpmMedia, 1)
      << " rpm, " << voltas << " voltas, fora " << fora;
}

void pecaCiclos(std::ostream& s, int canal, const nucleo::AnaliseCiclos& a) {
    s << "; ciclos CH" << canal + 1 << ' ' << a.ciclos.size() << " esperado " << a.pulsosNormais << " diferentes "
      << a.diferentes << " lacunas " << a.falhas << " alternado " << a.alternado << " origem " << a.anguloDeCorte
      << " fase " << a.faseIdentificada << ' ' << a.mensagem;
}

// As contagens por tipo e a escolhida, como o painel da busca as mostra.
void pecaBusca(std::ostream& s, const App& app) {
    const nucleo::FeitoDaBusca& f = app.buscador.feito;
    // The segment that was searched may no longer be found in the history; the null test then
    // makes the first stored time 0.
    const nucleo::TrechoHist* t = app.historicoEmUso().trechoDe(f.trecho);
    const double primeiro = t ? primeiroTempoGuardado(*t, app.historicoEmUso().primeiro()) : 0.0;
    // The visible types and the first stored time both enter the counts, so these can differ from
    // the totals in f.resultado.
    const FalhasDaTela falhas = falhasDaTela(f.resultado, app.tiposDeFalhaVisiveis, primeiro);
    s << "; busca CH" << app.canalDaBusca() + 1 << " pulsos " << f.resultado.pulsos << " roda "
      << f.resultado.dentesDaRoda << '-' << f.resultado.falhaDaRoda << " eventos";
    // Inside this loop `n` is the count and hides the formatting function of the same name, so the
    // integers go straight to the stream.
    for (const int n : falhas.contagens) s << ' ' << n;
    // Any negative value is written as -1, the same value the cleanup table stores when it drops
    // the chosen failure.
    s << " escolhido " << (app.falhaSelecionada >= 0.0 ? app.falhaSelecionada : -1.0);
}

void pecaVigia(std::ostream& s, const Vigia& v) {
    s << "; vigia " << v.rotulo << " avisos " << v.falhas << " salvos " << v.trechosSalvos << ' ';
}

void pecaAnalise(std::ostream& s, const nucleo::Perfil& daVista, const nucleo::ResultadoAnalise& a) {
    if (daVista.analise.tipo == nucleo::analiseNenhuma) return;
    s << "; analise " << nucleo::nomeDaAnalise(daVista.analise.tipo) << " nota " << a.nota << ' ' << a.titulo;
    for (const nucleo::LinhaResultado& l : a.linhas) {
        // Only result lines graded 2 or 3 are written, to keep the line short; the overall grade
        // and title have already gone out above.
        if (l.nota == 2 || l.nota == 3) s << " | " << l.item << " = " << l.medido;
    }
}

}  // namespace

// Números sem N(...) no formato padrão do fluxo (6 algarismos, ponto decimal), qualquer que seja o locale.
std::string App::linhaDeEstado() const {
    std::ostringstream s;
    // This has to come before the first insertion: a new stream takes the global locale, which
    // could put separators inside large integers such as the sample count.
    s.imbue(std::locale::classic());
    const nucleo::EstadoAquisicao& e = estadoAquisicao;
    // This is the live history even while a file is open. Segments, samples and triggers below
    // describe the acquisition, whereas the measurements further down come from the history in
    // view.
    const nucleo::Historico& vivo = *historico;
    // The first piece has no leading "; " and the later ones bring their own, so optional pieces
    // can be left out without stray separators.
    s << "estado " << static_cast<int>(e.estado) << ' ' << e.mensagem;
    s << "; perdas " << e.perdas << "; quedas " << e.quedas << "; reinicios " << e.reinicios;
    // fim() is the end index and not the number of samples held, so samples already dropped from
    // the start of the history still count in it.
    s << "; trechos " << vivo.trechos().size() << "; amostras " << vivo.fim() << "; disparos "
      << disparador.disparos().size();
    s << "; rodando " << rodando << " seguindo " << seguindo << " janela " << perfil.janela_s << " pre "
      << perfil.pre_disparo << " nivel " << perfil.disparo_nivel_v << " ref " << amostraDaVista << " vista "
      << inicioDaJanela << " a " << fimDaJanela;
    pecaMedidas(s, resultado);
    if (resultado.diferenca.valida) {
        const nucleo::MedidasDiferenca& d = resultado.diferenca;
        s << "; diferenca " << nucleo::rotuloDiferenca(perfil) << " media " << n(d.media, 3) << " de "
          << n(d.minimo, 3) << " a " << n(d.maximo, 3) << " correcao " << perfil.diferenca.correcao_v;
    }
    // The helpers take references, so these tests are what keeps an absent reference, mask,
    // recorder or recording from being dereferenced.
    if (referencia && referencia->mostrar) pecaReferencia(s, *referencia, resultadoReferencia);
    if (perfil.graus.ligado) pecaGraus(s, cacheGraus);
    if (mascara) pecaMascara(s, *mascara, conferenciaMascara, ondasSalvas);
    if (gravador) pecaGravador(s, *gravador);
    if (gravacaoAberta) pecaGravacao(s, *this);
    // Marks carry sample indices that belong to one history, so an open file uses its own list and
    // the live marks stay out.
    const std::vector<Marca>& marcasEmUso = historicoDoArquivo ? marcasDoArquivo : marcas;
    if (!marcasEmUso.empty()) {
        s << "; marcas " << marcasEmUso.size();
        for (const Marca& m : marcasEmUso) s << " [" << m.amostra << ' ' << m.texto << ']';
    }
    if (acumuladoLigado) {
        s << "; acumulado " << ondasAcumuladas.ondas.size() << " ondas em " << n(ondasAcumuladas.duracao(), 1) << " s";
    }
    s << "; moto " << nucleo::empacotarOpcoesDemo(simulacao) << " oculta " << defeitoSurpresa;
    s << "; motos " << veiculos.size() << " em uso " << nucleo::caminhoParaMostrar(veiculoEmUso.filename())
      << " arquivos " << arquivosDaPasta.size() << " aberto " << nomeDoArquivo;
    if (telaAtual == kTelaBusca) pecaBusca(s, *this);
    // Every channel is written here, switched on or not, and without its number: the position of
    // the pair tells which channel it is.
    for (const nucleo::CanalPerfil& c : perfil.canais) s << "; vdiv " << c.volt_div << " zero " << c.zero;

    std::size_t fotos = 0;
    // The comparison adds 1 for each live segment whose motivo is 6 and 0 for the others.
    for (const nucleo::TrechoHist& t : vivo.trechos()) fotos += t.motivo == 6;
    // There may be no segment in view, for instance before any sample arrives; the rate is then
    // written as 0.
    const nucleo::TrechoHist* vista = trechoDaVista();
    s << "; rapido " << modoRapido << " fotos " << fotos << " taxa " << (vista ? vista->taxa : 0.0);
    for (std::size_t c = 0; c < nucleo::kCanais; ++c) {
        const nucleo::CanalPerfil& canal = perfil.canais[c];
        if (!canal.ligado) continue;
        // The cut in force depends on the width of the visible window, so the second number can
        // change on zoom while the first stays as set in the profile.
        s << "; filtro CH" << c + 1 << ' ' << canal.filtro_hz << " efetivo "
          << nucleo::corteEmVigor(canal.filtro_hz, fimDaJanela - inicioDaJanela);
    }
    // Index 2 is CH3. It is read without looking at medido[2], so the edge times count as measured
    // only when CH3 also appears among the measurement pieces.
    const nucleo::MedidasCanal& ch3 = resultado.canais[2];
    s << "; atraso " << resultado.atraso.quantidade << ' ' << resultado.atraso.media * 1e6 << " us; bordas CH3 "
      << ch3.tempoSubida * 1e6 << ' ' << ch3.tempoDescida * 1e6;
    s << "; disparo CH" << perfil.disparo_canal + 1 << (perfil.disparo_subida ? " sobe" : " desce") << " falha "
      << perfil.disparo_na_falha << " largura " << perfil.disparo_largura << ' ' << perfil.disparo_largura_s * 1e6
      << " us tdiv " << perfil.time_div << " ajustando " << (autoAjuste != nullptr) << " aviso " << textoMensagem;
    // The profile of the view is used and not `perfil`, because an older segment keeps the profile
    // it was acquired with, and the measurement took its analysis settings from there.
    pecaAnalise(s, perfilDaVista(), resultado.analise);
    if (vigia) pecaVigia(s, *vigia);
    // These results are written only while their own screen is open; a missing piece does not mean
    // that the result is empty.
    if (telaAtual == kTelaTendencia) pecaTendencias(s, tendencias);
    if (telaAtual == kTelaCiclos) pecaCiclos(s, canalDosCiclos(), resultadoCiclos.analise);
    if (telaAtual == kTelaRoda) pecaRoda(s, resultadoRoda.analise);
    return s.str();
}

}  // namespace tela
