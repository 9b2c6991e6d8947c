/*
 * Writes a crash report from inside the fault handler, building each line in a fixed buffer on the
 * stack and sending it out as soon as it is complete. Code, module and addresses go first and the
 * stack dump last, so a second fault while reading the stack leaves the earlier lines printed.
 */
#include "sonda/falha.h"

#include <cstdint>
#include <cstring>

namespace sonda {

namespace {

// Linha montada num buffer fixo (o tratador de falha não pode alocar).
struct Linha {
    char texto[512];
    std::size_t tamanho = 0;

    // Text beyond the 512 bytes is dropped, so a long module name shortens the line instead of
    // overrunning the buffer.
    Linha& operator<<(const char* s) {
        const std::size_t n = std::strlen(s);
        for (std::size_t i = 0; i < n && tamanho < sizeof texto; ++i) texto[tamanho++] = s[i];
        return *this;
    }
    Linha& hexa(std::uintptr_t v, int digitos) {
        char d[2 * sizeof v];
        int n = 0;
        // Digits come out lowest first and are copied back in reverse; testing at the end gives 0
        // one digit. hexa(0x1A, 4) stores A and 1, pads with two zeros and appends 001A.
        do {
            d[n++] = "0123456789ABCDEF"[v & 15];
            v >>= 4;
        } while (v != 0);
        for (int i = n; i < digitos && tamanho < sizeof texto; ++i) texto[tamanho++] = '0';
        while (n > 0 && tamanho < sizeof texto) texto[tamanho++] = d[--n];
        return *this;
    }
    void escrever() const { plataforma::escreverNaSaida(std::string_view(texto, tamanho)); }
};

// A pilha da falha é lida como ela está, zonas de guarda do sanitizador incluídas.
[[gnu::no_sanitize_address]] std::uint32_t palavraDaPilha(const std::uint32_t* pilha, int i) { return pilha[i]; }

}  // namespace

void relatarFalha(const plataforma::FalhaDoProcesso& f) {
    Linha a;
    (a << "FALHA 0x").hexa(std::uintptr_t(f.codigo), 8) << " em " << f.modulo << "+0x";
    (a.hexa(f.endereco - f.baseDoModulo, 1) << ", acesso a 0x").hexa(f.acesso, 1) << "\n";
    a.escrever();
    Linha b;
    (b << "base do módulo 0x").hexa(f.baseDoModulo, 2 * sizeof(void*)) << ", sonda 0x";
    b.hexa(f.baseDoPrograma, 2 * sizeof(void*)) << ", pilha:\n";
    b.escrever();
    if (f.pilha == nullptr) return;
    for (int linha = 0; linha < 6; ++linha) {
        Linha p;
        for (int i = 0; i < 8; ++i) p.hexa(palavraDaPilha(f.pilha, linha * 8 + i), 8) << (i == 7 ? "\n" : " ");
        p.escrever();
    }
}

}  // namespace sonda
