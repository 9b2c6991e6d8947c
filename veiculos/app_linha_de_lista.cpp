/*
 * Forwards a list row to desenharLinhaDeLista with the App's bold font added, and returns its
 * answer unchanged.
 */
#include "tela/app.h"
#include "veiculos/tela_linha_de_lista.h"

namespace tela {

bool App::linhaDeLista(const std::string& titulo, const std::string& subtitulo, const Cor& corDoSubtitulo,
                       const std::string& etiqueta, const Cor& corDaEtiqueta, bool destacada) {
    return desenharLinhaDeLista(titulo, subtitulo, corDoSubtitulo, etiqueta, corDaEtiqueta, destacada, fonteNegrito);
}

}  // namespace tela
