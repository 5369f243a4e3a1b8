# Who and where the application is: every packaging file takes these from here, so a real
# maintainer, address or id changes in this one place. The project has no public address yet:
# the domain below is one reserved for examples (docs/packaging.md lists what the package's
# checkers still say about it).
set(QUIL_APP_ID "org.example.quillomatic")
set(QUIL_MAINTAINER "QUILLOMATIC for Linux authors <maintainers@quillomatic.example.org>")
set(QUIL_HOMEPAGE "https://quillomatic.example.org/")
set(QUIL_COPYRIGHT_HOLDER "The QUILLOMATIC for Linux authors")
# The first year of the copyright notices.
set(QUIL_COPYRIGHT_YEARS "2026-2027")
