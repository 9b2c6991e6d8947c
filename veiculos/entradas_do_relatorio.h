#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "veiculos/arquivo_salvo.h"
#include "veiculos/veiculo.h"

// O que o diálogo "Criar relatório" oferece e o que a tarefa do relatório recebe.
//
//     app.entradasDoRelatorio = tela::entradasParaRelatorio(app.arquivosDaPasta);
//     const std::filesystem::path destino = tela::caminhoDoRelatorio(veiculo.pasta, "2026-12-28_11-57-47");
//     tarefa.iniciar([p = PedidoDeRelatorio{veiculo, marcadas, destino, "28/12/2026 11:57"}] { return fazerRelatorio(p); });
namespace tela {

// Um arquivo salvo da pasta mostrada e se ele entra no relatório.
struct EntradaRelatorio {
    nucleo::ArquivoSalvo arquivo;
    bool marcada = false;
};

// Tudo menos as tabelas ".csv", na ordem dada; as simuladas desmarcadas, a não ser que
// todas sejam.
std::vector<EntradaRelatorio> entradasParaRelatorio(const std::vector<nucleo::ArquivoSalvo>& arquivos);

// A caixa da entrada: data, dois brancos, o teste ou o título, " (imagem)" num ".png",
// " (simulação)", e "###" com o índice, para rótulos iguais não se confundirem.
std::string rotuloDaEntrada(const EntradaRelatorio& entrada, std::size_t indice);

// As marcadas, na ordem do diálogo.
std::vector<nucleo::ArquivoSalvo> entradasMarcadas(const std::vector<EntradaRelatorio>& entradas);

// pasta / "Relatorio_<data e hora>.html", ou com "_2", "_3"... antes de ".html" até achar
// um nome livre (o que não se consegue consultar conta como ocupado); vazio sem nenhum
// livre até "_9999".
std::filesystem::path caminhoDoRelatorio(const std::filesystem::path& pasta, const std::string& dataHora,
                                         nucleo::ConsultaDeCaminho consultar = nucleo::tipoSemSeguir);

// O que a tarefa leva, copiado quando ela começa.
struct PedidoDeRelatorio {
    nucleo::Veiculo veiculo;
    std::vector<nucleo::ArquivoSalvo> entradas;
    std::filesystem::path caminho;
    std::string data;  // "%d/%m/%Y %H:%M"
};

// Monta e grava o relatório: (caminho, "") quando deu certo, senão (caminho, motivo): os
// do gravador de arquivos ou "memória insuficiente; escolha menos capturas", sem gravar nada.
std::pair<std::filesystem::path, std::string> fazerRelatorio(PedidoDeRelatorio pedido);

}  // namespace tela
