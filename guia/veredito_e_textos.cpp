// O veredito e os textos dos valores das avaliações guiadas.
#include <utility>

#include "guia/ferramentas_guia.h"

namespace nucleo {

// Fills the verdict fields and leaves the measured rows alone. The list is moved, then cleared,
// because a moved-from vector has no guaranteed content; the caller can reuse it as an empty one.
void definirVeredito(ResultadoGuia& r, int nota, bool conclusivo, std::string titulo, std::string explicacao,
                     std::vector<std::string>&& procurar) {
    r.nota = nota;
    r.conclusivo = conclusivo;
    r.resultado = std::move(titulo);
    r.explicacao = std::move(explicacao);
    r.procurar = std::move(procurar);
    procurar.clear();
}

std::string textoAmperes(double amperes) { return textoComUnidade(amperes, amperes < 10.0 ? 1 : 0, "A"); }

std::string textoPorcentoGuia(double fracao) { return formatarNumero(fracao * 100.0, fracao < 0.1 ? 1 : 0) + "%"; }

// A value equal to the limit already reads as "acima de", since a reading at the limit may have
// been cut off there.
std::string textoVoltsAteLimite(double limite, double volts) {
    return volts >= limite ? "acima de " + textoVolts(limite, 2) : textoVolts(volts, 2);
}

}  // namespace nucleo
