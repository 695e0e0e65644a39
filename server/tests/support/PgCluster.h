#pragma once

#include <string>

// A throwaway PostgreSQL cluster for the server tests of this process, when they run on that
// engine (FENDREL_SERVER_ENGINE=postgresql): made in a temporary folder at its first use
// (initdb, then pg_ctl on a free loopback port; as an unprivileged user when the tests run as
// root, which initdb refuses), stopped and removed as the process ends. Each caller gets a
// database of its own.
class PgCluster {
public:
    // Whether the server tests run on PostgreSQL.
    static bool wanted();
    static PgCluster& instance();

    // A fresh database's URI; empty (with a test failure) when the cluster could not start.
    std::string newDatabase();

    ~PgCluster();
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

private:
    PgCluster();
    // Runs a PostgreSQL program of the cluster, as the cluster's owner.
    bool run(const std::string& program, const std::string& args) const;

    std::string bin_;
    std::string dir_;
    std::string asOwner_;   // the prefix that runs a program as the cluster's owner
    int port_ = 0;
    int databases_ = 0;
    bool started_ = false;
};
