"""What the client tests of the stand-ins (the update service, the fake access point) share: a
stand-in is ended as a user ends it, by SIGTERM, and one that does not end is a failure, killed
so the test still ends."""
import subprocess


def end_by_sigterm(process, what, timeout=10):
    """Ends process by SIGTERM within timeout seconds; what it wrote on stderr."""
    process.terminate()
    try:
        return process.communicate(timeout=timeout)[1]
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        raise AssertionError("SIGTERM did not end %s" % what) from None
