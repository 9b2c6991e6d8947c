/*
 * Passes settings, a status text and a state between two processes through shared memory, without
 * locks. Settings and text each have their own sequence word; writes go through gravarSobSequencia
 * and reads through copiarSobSequencia. Settings flow one way (gravarAjustes, then ajustesNovos)
 * and the situation flows back (publicarSituacao, then lerSituacao). iniciarMemoria has to run
 * before conferirMemoria can accept the block.
 */
#include "nucleo/protocolo_memoria.h"

#include <algorithm>
#include <cstring>

#include "nucleo/escala.h"
#include "plataforma/atomico.h"
#include "plataforma/relogio.h"

namespace nucleo {

namespace {

constexpr int tentativasDeLeitura = 100000;
constexpr unsigned pausaDeLeituraMs = 5;

// Cópia sob uma palavra de sequência; falso quando não houve cópia coerente.
bool copiarSobSequencia(const std::uint32_t& seq, const void* origem, void* destino, std::size_t bytes,
                        std::uint32_t& sequencia) {
    // A writer that stops between its two increments leaves the word odd for good; the limit turns
    // that into false instead of an endless loop.
    for (int i = 0; i < tentativasDeLeitura; ++i) {
        const std::uint32_t antes = plataforma::lerAtomico(seq);
        if (antes & 1u) continue;
        std::memcpy(destino, origem, bytes);
        plataforma::barreira();
        // If the word goes from 6 to 7 during the copy, the bytes may mix two writes and another
        // try is needed. After the last failure destino may still hold such a mix.
        if (plataforma::lerAtomico(seq) == antes) {
            sequencia = antes;
            return true;
        }
    }
    return false;
}

void gravarSobSequencia(std::uint32_t& seq, void* destino, const void* origem, std::size_t bytes) {
    // The first barrier keeps copied bytes from showing before the odd mark, the second keeps the
    // even mark from showing before the last byte.
    plataforma::somarAtomico(seq, 1u);
    plataforma::barreira();
    std::memcpy(destino, origem, bytes);
    plataforma::barreira();
    plataforma::somarAtomico(seq, 1u);
}

}  // namespace

void iniciarMemoria(MemoriaAquisicao& m) {
    std::memcpy(m.assinatura, assinaturaMemoria, sizeof m.assinatura);
    m.versao = versaoMemoria;
}

bool conferirMemoria(const MemoriaAquisicao& m, std::string& erro) {
    if (std::memcmp(m.assinatura, assinaturaMemoria, sizeof m.assinatura) != 0) {
        erro = "assinatura da memória compartilhada inválida";
        return false;
    }
    if (m.versao != versaoMemoria) {
        erro = "versão da memória compartilhada incompatível";
        return false;
    }
    return true;
}

void gravarAjustes(MemoriaAquisicao& m, const AjustesAquisicao& ajustes) {
    gravarSobSequencia(m.seqAjustes, &m.ajustes, &ajustes, sizeof ajustes);
}

bool lerAjustes(const MemoriaAquisicao& m, AjustesAquisicao& ajustes, std::uint32_t& sequencia) {
    // A local copy, so that a failed attempt leaves the caller's settings untouched.
    AjustesAquisicao copia;
    if (!copiarSobSequencia(m.seqAjustes, &m.ajustes, &copia, sizeof copia, sequencia)) {
        plataforma::dormirMs(pausaDeLeituraMs);
        return false;
    }
    ajustes = copia;
    return true;
}

bool ajustesNovos(const MemoriaAquisicao& m, std::uint32_t& sequenciaAplicada, AjustesAquisicao& aplicados) {
    AjustesAquisicao lidos;
    std::uint32_t sequencia = 0;
    if (!lerAjustes(m, lidos, sequencia) || sequencia == 0 || sequencia == sequenciaAplicada) return false;
    const bool primeira = sequenciaAplicada == 0;
    sequenciaAplicada = sequencia;
    // The first record is applied even when it equals the initial value of aplicados, since
    // nothing has been applied yet.
    if (!primeira && lidos == aplicados) return false;
    aplicados = lidos;
    return true;
}

void limitarCanais(AjustesAquisicao& ajustes) {
    for (CanalAquisicao& c : ajustes.canais) {
        c.vdiv = std::clamp(c.vdiv, 0, kIndicesVoltDiv - 1);
        c.zero = std::clamp(c.zero, 0, 255);
    }
}

std::string_view cortarMensagem(std::string_view texto) {
    const std::size_t limite = tamanhoMensagem - 1;
    if (texto.size() <= limite) return texto;
    // With a limit of 199 and a two-byte character at 198 and 199, byte 199 is a continuation, so
    // the cut moves to 198 and the whole character is dropped.
    std::size_t fim = limite;
    // Recua até o início do caractere cortado (bytes de continuação são 10xxxxxx).
    while (fim > 0 && (static_cast<unsigned char>(texto[fim]) & 0xC0u) == 0x80u) --fim;
    return texto.substr(0, fim);
}

void publicarSituacao(MemoriaAquisicao& m, SituacaoAquisicao estado, std::string_view texto) {
    // Zero filling terminates the text and clears the tail, so the whole-block comparison below
    // depends on the text alone.
    char bloco[tamanhoMensagem] = {};
    const std::string_view cortado = cortarMensagem(texto);
    std::memcpy(bloco, cortado.data(), cortado.size());
    // Único escritor do texto: o que está na memória é o último gravado.
    if (std::memcmp(bloco, m.mensagem, tamanhoMensagem) != 0)
        gravarSobSequencia(m.seqMensagem, m.mensagem, bloco, tamanhoMensagem);
    plataforma::gravarAtomico(m.estado, static_cast<std::int32_t>(estado));
}

EstadoAquisicao lerSituacao(const MemoriaAquisicao& m) {
    EstadoAquisicao e;
    e.estado = static_cast<SituacaoAquisicao>(plataforma::lerAtomico(m.estado));
    char bloco[tamanhoMensagem];
    std::uint32_t sequencia = 0;
    if (copiarSobSequencia(m.seqMensagem, m.mensagem, bloco, tamanhoMensagem, sequencia)) {
        // Guarantees an end for the std::string built from the block, whatever bytes the memory
        // held.
        bloco[tamanhoMensagem - 1] = '\0';
        e.mensagem = bloco;
    }
    e.quedas = plataforma::lerAtomico(m.quedas);
    e.perdas = plataforma::lerAtomico(m.perdas);
    return e;
}

}  // namespace nucleo
