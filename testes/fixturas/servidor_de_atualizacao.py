#!/usr/bin/env python3
"""Servidor de atualizações dos testes: HTTPS em 127.0.0.1, arquivos de uma pasta.

Uso: servidor_de_atualizacao.py PASTA CERTIFICADO CHAVE CERTIFICADO_OUTRO CHAVE_OUTRA PORTAS

Escuta em duas portas: a primeira com o certificado de 127.0.0.1, a segunda com o de
outro nome. Grava "porta porta_outra" no arquivo PORTAS quando está pronto. O começo
do caminho escolhe o comportamento:
  /laco/...        redireciona para o mesmo caminho, sem fim
  /para-http/X     redireciona para http://127.0.0.1:porta/X
  /vai/X           redireciona para /X
  /sem-tamanho/X   o arquivo X sem Content-Length (o fim é a conexão fechando)
  /mudo/...        aceita o pedido e nunca responde
  /lento/X         X.json e X.md normais; os outros arquivos mandam os cabeçalhos, o
                   primeiro bloco e param
  /notas-lentas/X  X.md 3 s depois; os outros normais
  o resto          o arquivo da pasta, ou 404
"""
import http.server
import os
import socketserver
import ssl
import sys
import threading
import time

pasta, certificado, chave, certificado_outro, chave_outra, portas = sys.argv[1:7]


class Pedido(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def redirecionar(self, destino):
        self.send_response(302)
        self.send_header("Location", destino)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        caminho = self.path
        porta = self.server.server_address[1]
        if caminho.startswith("/laco/"):
            return self.redirecionar(caminho)
        if caminho.startswith("/para-http/"):
            return self.redirecionar("http://127.0.0.1:%d/%s" % (porta, caminho[len("/para-http/"):]))
        if caminho.startswith("/vai/"):
            return self.redirecionar(caminho[len("/vai"):])
        if caminho.startswith("/mudo/"):
            return time.sleep(600)
        if caminho.startswith("/notas-lentas/") and caminho.endswith(".md"):
            time.sleep(3)
        sem_tamanho = caminho.startswith("/sem-tamanho/")
        lento = caminho.startswith("/lento/") and not caminho.endswith((".json", ".md"))
        for prefixo in ("/sem-tamanho/", "/lento/", "/notas-lentas/"):
            if caminho.startswith(prefixo):
                caminho = caminho[len(prefixo) - 1:]
        arquivo = os.path.join(pasta, caminho.lstrip("/"))
        if not os.path.isfile(arquivo):
            self.send_response(404)
            self.send_header("Content-Length", "9")
            self.end_headers()
            self.wfile.write(b"not found")
            return
        with open(arquivo, "rb") as f:
            corpo = f.read()
        self.send_response(200)
        if not sem_tamanho:
            self.send_header("Content-Length", str(len(corpo)))
        self.end_headers()
        if lento:
            self.wfile.write(corpo[:65536])
            self.wfile.flush()
            return time.sleep(600)
        self.wfile.write(corpo)


class Servidor(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        pass  # o cliente que desiste no meio faz parte dos testes


def servir(cert, key):
    servidor = Servidor(("127.0.0.1", 0), Pedido)
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(cert, key)
    servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    threading.Thread(target=servidor.serve_forever, daemon=True).start()
    return servidor.server_address[1]


porta = servir(certificado, chave)
porta_outra = servir(certificado_outro, chave_outra)
with open(portas + ".tmp", "w") as f:
    f.write("%d %d\n" % (porta, porta_outra))
os.rename(portas + ".tmp", portas)
while True:
    time.sleep(3600)
