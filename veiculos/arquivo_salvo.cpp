/*
 * Lists the saved files of a folder and takes title, date and sort key from the file name alone.
 * arquivosDaPasta passes each directory entry through arquivoDoNome, keeps regular files with a
 * listed extension and reads their notes only on request. The list comes out newest first, with
 * undated files at the end. resumoDosArquivos relies on that order, since it takes the latest date
 * from the first entry.
 */
#include "veiculos/arquivo_salvo.h"

#include <algorithm>
#include <system_error>

#include "nucleo/caminhos.h"
#include "nucleo/texto.h"

namespace nucleo {

namespace {

constexpr std::string_view kPrefixoSimulado = "SIMULACAO_";
// A mask: each 0 stands for any digit and the other characters must match exactly. Only the shape
// is checked, so a month 99 would pass.
constexpr std::string_view kFormaDaData = "0000-00-00_00-00-00";
constexpr std::string_view kExtensoesListadas[] = {".vtl", ".png", ".csv"};

bool comecaComData(std::string_view nome) {
    if (nome.size() < kFormaDaData.size()) return false;
    for (std::size_t i = 0; i < kFormaDaData.size(); ++i) {
        const bool digito = nome[i] >= '0' && nome[i] <= '9';
        if (kFormaDaData[i] == '0' ? !digito : nome[i] != kFormaDaData[i]) return false;
    }
    return true;
}

}  // namespace

bool ArquivoSalvo::temExtensao(std::string_view extensao) const {
    // The file's extension is lowered before comparing, so "X.PNG" matches ".png". The argument
    // must come in lower case and with its dot.
    return minusculasAscii(caminhoParaMostrar(caminho.filename().extension())) == extensao;
}

ArquivoSalvo arquivoDoNome(const std::filesystem::path& caminho) {
    ArquivoSalvo a;
    a.caminho = caminho;
    std::string nome = caminhoParaMostrar(caminho.filename().stem());
    // The prefix is removed before the date test, which looks only at the start of the name.
    if (nome.compare(0, kPrefixoSimulado.size(), kPrefixoSimulado) == 0) {
        a.simulado = true;
        nome.erase(0, kPrefixoSimulado.size());
    }
    std::string titulo = nome;
    if (comecaComData(nome)) {
        // The fields run from year to second with fixed widths, so comparing keys as text also
        // orders them in time.
        a.chave = nome.substr(0, kFormaDaData.size());
        // For example, "2031-04-09_16-05-30_marcha_lenta" gives "09/04/2031 16:05" here and the
        // title "marcha lenta" below.
        a.data = nome.substr(8, 2) + "/" + nome.substr(5, 2) + "/" + nome.substr(0, 4) + " " + nome.substr(11, 2) +
                 ":" + nome.substr(14, 2);
        // The date takes 19 characters and the separator one more, so a title needs at least 21. A
        // shorter name gets the fixed title.
        titulo = nome.size() > kFormaDaData.size() + 1 ? nome.substr(kFormaDaData.size() + 1) : "captura";
    }
    std::replace(titulo.begin(), titulo.end(), '_', ' ');
    a.titulo = std::move(titulo);
    return a;
}

std::vector<ArquivoSalvo> arquivosDaPasta(const std::filesystem::path& pasta, bool lerAnotacoes) {
    std::vector<ArquivoSalvo> lista;
    std::error_code erro;
    std::filesystem::directory_iterator it(pasta, erro);
    // Errors do not throw: a folder that cannot be opened gives an empty list, and a failure
    // midway ends the loop with what was already read.
    for (; !erro && it != std::filesystem::directory_iterator(); it.increment(erro)) {
        ArquivoSalvo a = arquivoDoNome(it->path());
        const bool listado = std::any_of(std::begin(kExtensoesListadas), std::end(kExtensoesListadas),
                                         [&](std::string_view e) { return a.temExtensao(e); });
        std::error_code tipo;
        // A folder named like a picture is skipped, and so is an entry whose type cannot be read.
        if (!listado || !it->is_regular_file(tipo)) continue;
        if (lerAnotacoes) a.anotacao = lerAnotacao(a.caminho);
        lista.push_back(std::move(a));
    }
    std::sort(lista.begin(), lista.end(), [](const ArquivoSalvo& x, const ArquivoSalvo& y) {
        if (x.chave != y.chave) return x.chave > y.chave;
        // Files with equal keys, such as all the undated ones, are ordered by path so that the
        // result does not depend on the directory's own order.
        return x.caminho > y.caminho;
    });
    return lista;
}

std::string resumoDosArquivos(const std::vector<ArquivoSalvo>& arquivos) {
    std::string texto = arquivos.empty()       ? std::string("nenhum arquivo")
                        : arquivos.size() == 1 ? std::string("1 arquivo")
                                               : std::to_string(arquivos.size()) + " arquivos";
    // In a sorted list an undated first entry means that none has a date, so that part is left
    // out. The first ten characters are the day, without the time.
    if (!arquivos.empty() && !arquivos.front().data.empty())
        texto += ", último em " + arquivos.front().data.substr(0, 10);
    return texto;
}

}  // namespace nucleo
