/*
 * Serves canned HTTP answers from a background thread, so that client tests need no outside
 * network. The constructor opens the listening socket and starts the thread, which accepts a
 * client, reads its request, answers according to the chosen behaviour and closes the connection.
 * The destructor sets a stop flag that the waiting loops check about every 20 ms, which lets it
 * join the thread quickly even in the middle of a long pause.
 */
#pragma once

// A one-connection-at-a-time HTTP server on 127.0.0.1 for the client's tests, misbehaving on request.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace pixelora::servicestest {

class LocalHttpServer {
public:
    enum class Behaviour {
        Answer, // 200 with the body
        NotFound, // 404
        Huge, // 200 with 10 MB
        Silent, // takes the connection and says nothing
        Trickle, // the headers, then one byte a second
    };

    explicit LocalHttpServer(Behaviour behaviour, std::string body = "{}")
        : m_behaviour(behaviour)
        , m_body(std::move(body))
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so servers in parallel tests do not collide.
        // getsockname below reads back the number chosen, which Address needs.
        address.sin_port = 0;
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 4);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, once the socket and port are set, because Serve uses the listener at once.
        // A client may connect even before the thread reaches accept, since listen already queues
        // connections.
        m_thread = std::thread([this] { Serve(); });
    }
    // The order counts: the flag lets Serve return, join waits until it has, and only then is the
    // listener closed, so the thread never polls a closed descriptor.
    ~LocalHttpServer()
    {
        m_stop.store(true);
        m_thread.join();
        close(m_listener);
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/record.json"; }

private:
    // Waits for a socket to be readable, a little at a time, so a stop is seen at once.
    bool Readable(int socket, int milliseconds)
    {
        for (int waited = 0; waited < milliseconds && !m_stop.load(); waited += 20) {
            pollfd entry { socket, POLLIN, 0 };
            // poll also returns a positive number when the other side hangs up or the socket has
            // an error, so true means that the next call will not wait, not that data is there.
            if (poll(&entry, 1, 20) > 0)
                return true;
        }
        return false;
    }
    bool Send(int client, const std::string& data)
    {
        // A client that gives up closes its end early. Without MSG_NOSIGNAL, writing to it would
        // raise SIGPIPE and by default end the whole test program; here the caller just gets
        // false, as it does for a partial write.
        return send(client, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size());
    }
    void Pause(int milliseconds)
    {
        for (int waited = 0; waited < milliseconds && !m_stop.load(); waited += 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    void Serve()
    {
        while (!m_stop.load()) {
            if (!Readable(m_listener, 100000))
                continue;
            const int client = accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            char request[4096];
            // The request is read once and thrown away, so the answer does not depend on the path
            // or headers. A client that sends nothing within 2 s is answered all the same.
            if (Readable(client, 2000))
                (void)recv(client, request, sizeof request, 0);
            Respond(client);
            close(client);
        }
    }

    void Respond(int client)
    {
        switch (m_behaviour) {
        case Behaviour::Answer:
            Send(client, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
            break;
        case Behaviour::NotFound:
            Send(client, "HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
            break;
        case Behaviour::Huge: {
            const std::string chunk(64 * 1024, ' ');
            if (!Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 10485760\r\nConnection: close\r\n\r\n"))
                break;
            // 160 chunks of 65536 bytes make the 10485760 promised in the header. The loop ends
            // early when the client hangs up, as one with a size limit will.
            for (int sent = 0; sent < 160 && !m_stop.load() && Send(client, chunk); ++sent) { }
            break;
        }
        case Behaviour::Silent:
            // Far longer than the clients' limits in these tests, so the client gives up first.
            // With one thread, no other connection is served meanwhile.
            Pause(30000);
            break;
        case Behaviour::Trickle:
            if (!Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n"))
                break;
            // Sending all 100 bytes would take 100 s. A failed send or a stop ends it sooner, and
            // Pause itself returns early on a stop.
            for (int sent = 0; sent < 100 && !m_stop.load() && Send(client, " "); ++sent)
                Pause(1000);
            break;
        }
    }

    Behaviour m_behaviour;
    std::string m_body;
    int m_listener { -1 };
    int m_port { 0 };
    // Written by the destructor's thread and read by the serving thread, hence atomic.
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

} // namespace pixelora::servicestest
