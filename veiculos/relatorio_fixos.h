/*
 * Holds the fixed HTML of the report as constants that relatorio.cpp pastes in without escaping,
 * so each must be valid markup for its place. The style goes in the head and the logo in the page
 * header, while the two simulation notices depend on the signals found. Class names in the style
 * must match those written by the code that builds the sections, or the text loses its colours and
 * print rules.
 */
#pragma once
#include <string_view>

// Os textos fixos do relatório, byte a byte: o estilo, o logotipo e os avisos.
namespace tela {

// The ok, alerta and ruim classes colour verdicts and table cells by nota, and texto keeps the
// line breaks of typed text. In print the button is hidden, break-inside keeps a drawing, table or
// junto block whole where it fits, and break-after keeps a heading with what follows.
inline constexpr std::string_view kEstiloDoRelatorio =
    "<style>\n"
    "body{font:15px/1.45 \"Segoe UI\",sans-serif;color:#1c2126;max-width:820px;margin:24px auto;padding:0 16px}\n"
    "h1{font-size:26px;margin:0}h2{font-size:19px;margin:0 0 2px}h3{font-size:15px;margin:12px 0 4px}\n"
    "p{margin:6px 0}.mudo{color:#5a646d}.texto{white-space:pre-wrap;overflow-wrap:anywhere}\n"
    "table{border-collapse:collapse;width:100%;margin:8px 0}\n"
    "th,td{text-align:left;vertical-align:top;padding:4px 10px 4px 0;border-bottom:1px solid #d5dade}\n"
    "th{font-size:13px;color:#5a646d}.ficha th{width:130px;font-size:inherit;font-weight:normal}\n"
    "section{border-top:2px solid #1c2126;margin-top:26px;padding-top:12px}\n"
    ".sim{border:2px solid #a66a00;background:#fff4dc;padding:8px 12px;margin:14px 0;font-weight:600}\n"
    ".res{font-size:17px;font-weight:600;margin:10px 0 2px}\n"
    ".ok{color:#23752b}.alerta{color:#8a5800}.ruim{color:#b3261e}\n"
    "svg,img{display:block;width:100%;height:auto;margin:8px 0}ol{margin:4px 0;padding-left:22px}\n"
    "button{font:inherit;padding:8px 16px;margin:14px 0;cursor:pointer}\n"
    ".topo{display:flex;align-items:center;gap:14px;border-bottom:2px solid #1c2126;padding-bottom:10px;"
    "margin-bottom:12px}\n"
    ".topo h1{font-size:17px;font-weight:600;color:#5a646d}.topo svg{width:56px;height:56px;margin:0;flex:none}"
    ".marca{font-size:22px;font-weight:700;line-height:1.1}\n"
    ".topo .contato{margin-left:auto;text-align:right;font-size:13px;color:#5a646d}.topo a{color:inherit}\n"
    "footer{border-top:1px solid #d5dade;margin-top:26px;padding-top:8px;font-size:13px;color:#5a646d}\n"
    "@page{size:A4;margin:14mm}\n"
    "@media print{body{margin:0;padding:0;max-width:none;font-size:12.5px;print-color-adjust:exact;"
    "-webkit-print-color-adjust:exact}\n"
    "button{display:none}svg,img,table,.junto,.sim,ol,footer{break-inside:avoid}h2,h3,.res{break-after:avoid}}\n"
    "</style>\n";

// Quadrado arredondado, grade 3 x 3 e o traço âmbar; sem quebra de linha depois.
inline constexpr std::string_view kLogoDoRelatorio =
    "<svg viewBox=\"0 0 100 100\" role=\"img\" aria-label=\"Ondaris\">\n"
    "<rect x=\"4\" y=\"4\" width=\"92\" height=\"92\" rx=\"20\" fill=\"#15181b\" stroke=\"#343b42\" "
    "stroke-width=\"1.6\"/>\n"
    "<path d=\"M12 27H88M12 50H88M12 73H88M27 12V88M50 12V88M73 12V88\" stroke=\"#2b3137\" stroke-width=\"0.8\"/>\n"
    "<path d=\"M15 50H31.2V70.2H53.3V22.4C56.4 30.6 57.6 34.2 60 38S70 47.6 76 48.8S82 50 85 50\" fill=\"none\" "
    "stroke=\"#f2bd42\" stroke-width=\"7\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n"
    "</svg>";

// Goes above the vehicle table, once, when at least one section is simulated.
inline constexpr std::string_view kAvisoDeSimulacao =
    "<div class=\"sim\">ATENÇÃO: este relatório tem sinais SIMULADOS, feitos na demonstração. Eles não servem "
    "para diagnosticar o veículo.</div>\n";

// Repeated in each simulated section, before its verdict and figure, so the notice stays with the
// signal.
inline constexpr std::string_view kSecaoSimulada =
    "<div class=\"sim\">SIMULAÇÃO: este sinal não é de um veículo.</div>\n";

// The footer is left open here: montarRelatorio adds the contact and the closing tag right after
// it.
inline constexpr std::string_view kRodapeDoRelatorio =
    "<footer>Os valores esperados são típicos de peças semelhantes, não do fabricante. Os testes mostram sinais "
    "elétricos e não substituem a inspeção das peças. Feito com Ondaris · ";

}  // namespace tela
