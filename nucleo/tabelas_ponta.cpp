/*
 * Keeps the attenuation and transducer tables in process-wide lists and converts them to and from
 * text files with one semicolon-separated entry per line. Loading sends each line through a parser
 * that fills the entry only after every check has passed, and refused lines are skipped. Saving
 * formats the list in memory and replaces the file through gravarLinhas. lerTransdutores also
 * records its path, which guardarTransdutor later uses to save at once; attenuations are saved
 * only by an explicit salvarAtenuacoes.
 */
#include "nucleo/tabelas_ponta.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

#include "nucleo/arquivo_atomico.h"
#include "nucleo/chaves.h"
#include "nucleo/perfil.h"
#include "plataforma/arquivos.h"

namespace tela {

namespace {

std::vector<Atenuacao> atenuacoesDeFabrica() {
    // For clamps the factor is 1000 / (mV per A), so 100 mV/A gives 10. That equals the x10
    // probe's factor, and only the corrente flag tells the two apart.
    return {
        {1, false, "x1: ponta em x1, sem atenuador", false},
        {10, false, "x10: ponta em x10", false},
        {20, false, "x20: atenuador HT201 (20:1) com ponta em x1", false},
        {100, false, "x100: sonda de alta tensão 100:1 (T3100)", false},
        {200, false, "x200: atenuador HT201 com ponta em x10", false},
        {1000, false, "x1000: sonda 1000:1", false},
        {10000, false, "x10.000: sonda de ignição HT25 (secundário)", false},
        {10, true, "Pinça 100 mV/A (CC-65 na faixa de 20 A)", false},
        {100, true, "Pinça 10 mV/A (CC-65 em 65 A, CC-650 em 60 A)", false},
        {1000, true, "Pinça 1 mV/A (CC-650 em 650 A)", false},
    };
}

// Número como um fluxo o lê no locale clássico: brancos iniciais pulados, resto ignorado.
bool lerDouble(const std::string& texto, double& valor) {
    std::istringstream fluxo(texto);
    fluxo.imbue(std::locale::classic());
    double lido = 0;
    // With the classic locale "10,5" reads as 10 and "abc" fails; on failure valor keeps its old
    // content.
    if (!(fluxo >> lido)) return false;
    valor = lido;
    return true;
}

// Como o "%.*g" do C, com ponto decimal em qualquer locale.
std::string textoG(double valor, int digitos) {
    char buf[64];
    // to_chars writes no terminating zero, so the length comes from fim.ptr. With 6 digits
    // 10000000 becomes "1e+07", which lerDouble reads back.
    const auto fim = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::general, digitos);
    return std::string(buf, fim.ptr);
}

// Tira CR e espaços do fim.
std::string semFinal(std::string texto) {
    while (!texto.empty() && (texto.back() == '\r' || texto.back() == ' ')) texto.pop_back();
    return texto;
}

template <typename Item, typename Leitor>
void lerLinhas(const std::filesystem::path& caminho, std::vector<Item>& lista, Leitor lerLinha) {
    const std::string texto = plataforma::conteudoDoArquivo(caminho, plataforma::limiteDeConfiguracao);
    nucleo::paraCadaLinha(texto, [&](std::string_view linha) {
        Item item;
        if (lerLinha(std::string(linha), item)) lista.push_back(std::move(item));
    });
}

// Por arquivo temporário: uma falha no meio nunca deixa a tabela cortada.
bool gravarLinhas(const std::filesystem::path& caminho, const std::string& texto) {
    std::string erro;
    return nucleo::gravarTexto(caminho, texto, erro);
}

}  // namespace

bool Transdutor::igualAoCanal(const nucleo::CanalPerfil& canal) const {
    // A channel without a unit matches no transducer. The tolerance absorbs rounding in the file:
    // 1/3 saved with 10 digits comes back about 3e-11 away.
    return !canal.unidade.empty() && canal.unidade == unidade &&
           std::fabs(canal.volts_por_unidade - voltsPorUnidade) < 1e-9 &&
           std::fabs(canal.volts_no_zero - voltsNoZero) < 1e-9 && canal.ponta == ponta;
}

std::vector<Atenuacao>& listaAtenuacoes() {
    static std::vector<Atenuacao> lista = atenuacoesDeFabrica();
    return lista;
}

std::vector<Transdutor>& listaTransdutores() {
    static std::vector<Transdutor> lista;
    return lista;
}

std::filesystem::path& arquivoTransdutores() {
    static std::filesystem::path caminho;
    return caminho;
}

bool guardarTransdutor(const Transdutor& transdutor) {
    std::vector<Transdutor>& lista = listaTransdutores();
    const auto mesmo =
        std::find_if(lista.begin(), lista.end(), [&](const Transdutor& t) { return t.nome == transdutor.nome; });
    // Replacing in place keeps the position of the entry in the list; the name is the key,
    // compared exactly.
    if (mesmo != lista.end()) *mesmo = transdutor;
    else lista.push_back(transdutor);
    // Before lerTransdutores has set a path this changes memory only and returns true. When saving
    // fails, the list still keeps the change.
    return arquivoTransdutores().empty() || salvarTransdutores(arquivoTransdutores());
}

std::string linhaAtenuacao(const Atenuacao& entrada) {
    // Writes mV per A, the inverse of what lerLinhaAtenuacao computes: factor 10 is written as 100
    // and read back as 10.
    if (entrada.corrente) return "corrente;" + textoG(1000 / entrada.fator, 6) + ";" + entrada.rotulo;
    return "tensao;" + textoG(entrada.fator, 6) + ";" + entrada.rotulo;
}

std::string linhaTransdutor(const Transdutor& transdutor) {
    // The name goes last because the reader splits at the first four semicolons only, so a name
    // may contain more of them; the unit may not.
    return transdutor.unidade + ";" + textoG(transdutor.voltsPorUnidade, 10) + ";" +
           textoG(transdutor.voltsNoZero, 10) + ";" + textoG(transdutor.ponta, 10) + ";" +
           transdutor.nome;
}

bool lerLinhaAtenuacao(const std::string& linha, Atenuacao& entrada) {
    const std::size_t primeiro = linha.find(';');
    if (primeiro == std::string::npos) return false;
    const std::size_t segundo = linha.find(';', primeiro + 1);
    if (segundo == std::string::npos) return false;
    const std::string tipo = linha.substr(0, primeiro);
    if (tipo != "tensao" && tipo != "corrente") return false;
    double valor = 0;
    if (!lerDouble(linha.substr(primeiro + 1, segundo - primeiro - 1), valor)) return false;
    // Written as a negated condition so that NaN, which fails every comparison, is refused too.
    if (!(valor > 0 && valor <= 10000000)) return false;
    std::string rotulo = semFinal(linha.substr(segundo + 1));
    if (rotulo.empty()) return false;
    // Um fator infinito (pinça de 1e-310 mV/A) seria gravado como 0 e sumiria na leitura seguinte.
    const bool corrente = tipo == "corrente";
    const double fator = corrente ? 1000 / valor : valor;
    if (!std::isfinite(fator)) return false;
    entrada.corrente = corrente;
    entrada.fator = fator;
    entrada.rotulo = std::move(rotulo);
    // Marks the entry as one that salvarAtenuacoes writes and the next lerAtenuacoes removes.
    entrada.doUsuario = true;
    return true;
}

bool lerLinhaTransdutor(const std::string& linha, Transdutor& transdutor) {
    // Positions of the four separators. In "bar;0.4;0.5;1;Rail" they are 3, 7, 11 and 13, and
    // number i lies between fim[i] and fim[i + 1].
    std::size_t fim[4];
    std::size_t inicio = 0;
    for (std::size_t& f : fim) {
        f = linha.find(';', inicio);
        if (f == std::string::npos) return false;
        inicio = f + 1;
    }
    const std::string unidade = linha.substr(0, fim[0]);
    double numeros[3];
    for (int i = 0; i < 3; ++i) {
        const std::string campo = linha.substr(fim[i] + 1, fim[i + 1] - fim[i] - 1);
        if (!lerDouble(campo, numeros[i]) || !std::isfinite(numeros[i])) return false;
    }
    if (unidade.find_first_not_of(' ') == std::string::npos) return false;
    // Zero volts per unit could not be turned back into a reading; negative values are accepted.
    if (numeros[0] == 0) return false;
    std::string nome = semFinal(linha.substr(fim[3] + 1));
    if (nome.empty()) return false;
    transdutor.nome = std::move(nome);
    transdutor.unidade = unidade;
    transdutor.voltsPorUnidade = numeros[0];
    transdutor.voltsNoZero = numeros[1];
    // Only two probe settings exist: 5 or more becomes 10, anything lower, negatives included,
    // becomes 1.
    transdutor.ponta = numeros[2] >= 5 ? 10 : 1;
    return true;
}

void lerAtenuacoes(const std::filesystem::path& caminho) {
    std::vector<Atenuacao>& lista = listaAtenuacoes();
    // Removing the user's entries first keeps a second load from duplicating them; the new ones
    // land after the factory entries.
    std::erase_if(lista, [](const Atenuacao& entrada) { return entrada.doUsuario; });
    lerLinhas(caminho, lista, lerLinhaAtenuacao);
}

void lerTransdutores(const std::filesystem::path& caminho) {
    // Stored before reading, so later saves go to this path even if the file yields no valid line.
    arquivoTransdutores() = caminho;
    std::vector<Transdutor>& lista = listaTransdutores();
    lista.clear();
    lerLinhas(caminho, lista, lerLinhaTransdutor);
}

bool salvarAtenuacoes(const std::filesystem::path& caminho) {
    std::string texto;
    for (const Atenuacao& entrada : listaAtenuacoes()) {
        // Factory entries are left out: once in the file, they would load again as the user's and
        // appear twice.
        if (entrada.doUsuario) texto += linhaAtenuacao(entrada) + "\n";
    }
    return gravarLinhas(caminho, texto);
}

bool salvarTransdutores(const std::filesystem::path& caminho) {
    std::string texto;
    for (const Transdutor& transdutor : listaTransdutores()) texto += linhaTransdutor(transdutor) + "\n";
    return gravarLinhas(caminho, texto);
}

}  // namespace tela
